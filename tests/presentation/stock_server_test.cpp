#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/NginxServer.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// The sample catalogue as a stock web server serves it: a copy of sample/ under nginx, its
// files dated an hour back, and the window's servers all pointing there.
class StockServerTest : public testing::WindowFixture {
  protected:
    StockServerTest() {
        fs::copy(KESTROVA_SAMPLE_DIR, site.path(), fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(site.path())) {
            if (entry.is_regular_file()) {
                fs::last_write_time(entry.path(),
                                    fs::file_time_type::clock::now() - std::chrono::hours(1));
            }
        }
        table = std::make_unique<ServerTable>(nginx.host(), nginx.host());
    }

    // Rewrites category 0's feed with the sample's stamp, dated `modified`.
    void Feed(int serial, const std::string& time, const std::string& changes,
              fs::file_time_type modified) {
        site.Write("qv/Changer0.dat", "20261216A\r\n" + std::to_string(serial) + "\r\n" + time +
                                          "\r\n" + changes + "\r\n");
        fs::last_write_time(site.path() / "qv/Changer0.dat", modified);
    }

    // The access log's lines, each cut into its fields (status, method, target, connection,
    // the If-None-Match sent), once at least `count` requests are logged: nginx logs a request
    // after its answer is out, so the log may lag behind the client by a moment.
    std::vector<std::vector<std::string>> RequestsLogged(std::size_t count) const {
        std::vector<std::vector<std::string>> lines;
        (void)testing::WaitFor(
            [&] {
                lines = ReadLog();
                return lines.size() >= count;
            },
            std::chrono::seconds(5));
        return lines;
    }
    std::vector<std::vector<std::string>> ReadLog() const {
        std::vector<std::vector<std::string>> lines;
        std::istringstream log(nginx.AccessLog());
        for (std::string line; std::getline(log, line);) {
            std::istringstream fields(line);
            std::vector<std::string> parts;
            for (std::string field; fields >> field;) {
                parts.push_back(field);
            }
            lines.push_back(parts);
        }
        return lines;
    }

    testing::TemporaryFolder site{"kestrova-site"};
    testing::NginxServer nginx{site.path()};
};

TEST_F(StockServerTest, TheClientLoadsAndPollsTheSampleAsNginxServesIt) {
    if (!nginx.running()) {
        GTEST_SKIP() << nginx.whyNot();
    }
    StartWindow();
    const Catalogue& catalogue = state->CatalogueState();
    ASSERT_TRUE(catalogue.CategoryNames.has_value());
    EXPECT_EQ(catalogue.CategoryNames->size(), 5u) << "the configuration";
    EXPECT_GT(catalogue.CellsOf(0).size(), 20u) << "category 0's page";
    EXPECT_EQ(catalogue.FeedSerial[0], 100) << "category 0's feed";
    EXPECT_TRUE(ports.messages.messages.empty());
    EXPECT_TRUE(ports.messages.errors.empty());

    // Unchanged: nginx answers 304, and nothing changes.
    const std::size_t atStart = RequestsLogged(3).size();
    const TextList cells = catalogue.CellsOf(0);
    const unsigned frame = state->Frame().Changes();
    ASSERT_TRUE(state->Timer1Tick());
    const auto poll = [&](std::size_t n) {
        return RequestsLogged(atStart + n).at(atStart + n - 1);
    };
    EXPECT_EQ(poll(1)[0], "304");
    EXPECT_EQ(poll(1)[2], "////qv/Changer0.dat");
    EXPECT_NE(poll(1)[4], "-") << "it asked with the loaded version's tag";
    EXPECT_EQ(catalogue.FeedSerial[0], 100);
    EXPECT_EQ(catalogue.CellsOf(0), cells);
    EXPECT_EQ(state->Frame().Changes(), frame);
    EXPECT_EQ(ports.sound.plays, 0);

    // A changed feed file is merged at the next poll; so is one changed again to the same size
    // and the same file time, which nginx's tag (time and size) and Last-Modified cannot tell
    // from the version before.
    const auto later = fs::file_time_type::clock::now() + std::chrono::seconds(2);
    Feed(101, "2026-12-16 07:00:00", "5,", later);
    ASSERT_TRUE(state->Timer1Tick());
    EXPECT_EQ(poll(2)[0], "200");
    EXPECT_EQ(catalogue.FeedSerial[0], 101);
    EXPECT_TRUE(catalogue.CellsOf(0)[5].ends_with("|2026-12-16 07:00:00"));
    Feed(102, "2026-12-16 07:00:01", "6,", later);
    ASSERT_TRUE(state->Timer1Tick());
    EXPECT_EQ(poll(3)[0], "200");
    EXPECT_EQ(catalogue.FeedSerial[0], 102);
    EXPECT_TRUE(catalogue.CellsOf(0)[6].ends_with("|2026-12-16 07:00:01"));
    EXPECT_EQ(ports.sound.plays, 2);
    EXPECT_TRUE(ports.messages.errors.empty());

    // Every request went on one connection.
    const std::vector<std::vector<std::string>> requests = RequestsLogged(atStart + 3);
    ASSERT_EQ(requests.size(), atStart + 3) << "the start-up's and three polls";
    for (const auto& request : requests) {
        EXPECT_EQ(request[3], requests.front()[3]) << request[2];
    }
}

}  // namespace
}  // namespace kestrova
