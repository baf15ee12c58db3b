#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Two categories served alike by two servers, the first network's and the second's, whose
// documents date from an hour ago, so that each answer's Last-Modified lies well before its
// Date and the poll may keep what the server says of the version it took in.
class ConditionalPollTest : public testing::WindowFixture {
  protected:
    ConditionalPollTest() {
        Configuration("建筑|jz|.jpg,电气|dq|.png");
        std::string cells;
        for (int i = 0; i < 8; ++i) {
            cells += (i ? "," : "") + std::to_string(i) + "\tP" + std::to_string(i) + "|图|2020";
        }
        Document("qv/Page0.dat", cells + "\r\n5,2\r\n");
        Document("qv/Page1.dat", "0\tQ0|电|2010\r\n0\r\n");
        Document("qv/Changer1.dat", "s\r\n7\r\nt1\r\n0\r\n");
        Feed(41, "t0", "0");
        table = std::make_unique<ServerTable>(catalogue.host(), second.host());
    }
    void Feed(int serial, const std::string& time, const std::string& changes) {
        Document("qv/Changer0.dat",
                 "s\r\n" + std::to_string(serial) + "\r\n" + time + "\r\n" + changes + "\r\n");
        Publish();
    }
    // Copies the documents to the second server and dates both copies an hour back.
    void Publish() {
        fs::copy(catalogue.served(), second.served(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const fs::path& root : {catalogue.served(), second.served()}) {
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                if (entry.is_regular_file()) {
                    fs::last_write_time(entry.path(),
                                        fs::file_time_type::clock::now() - std::chrono::hours(1));
                }
            }
        }
    }
    // The last request the server got for a path.
    static RequestRecord LastRequestFor(CatalogueServer& server, const std::string& path) {
        const std::vector<RequestRecord> requests = server.Requests();
        for (auto r = requests.rbegin(); r != requests.rend(); ++r) {
            if (r->path == path) {
                return *r;
            }
        }
        return {};
    }

    testing::ServedFolder second;
};

// The poll's steps in order, each one tick; after each, what the poll sent and got, and what it
// changed. A 304 changes nothing at all, as an unchanged feed changes nothing.
TEST_F(ConditionalPollTest, ThePollAsksWhetherTheFeedItHoldsChanged) {
    StartWindow();
    ASSERT_EQ(state->CatalogueState().FeedSerial[0], 41);
    struct Step {
        const char* name;
        std::function<void()> before;
        bool secondServer;  // the request went to the second network's server
        std::string path;   // the feed polled
        bool asked;         // the request carried the validators of the version held
        int status;         // the answer to the poll's first request
        std::int32_t serial;
        std::size_t messages;
        std::int32_t serverIndex;
    } steps[] = {
        {"first poll: the loaded version, unchanged", [] {}, false, "qv/Changer0.dat", true, 304,
         41, 0, 0},
        {"a new version: 200 with new validators, merged", [&] { Feed(42, "t1", "5,"); }, false,
         "qv/Changer0.dat", true, 200, 42, 0, 0},
        {"the merged version, unchanged", [] {}, false, "qv/Changer0.dat", true, 304, 42, 0, 0},
        {"a server that ignores the question",
         [&] {
             Feed(43, "t2", "6,");
             server->SetFault("qv/Changer0.dat",
                              Fault().Answer(200, "s\r\n43\r\nt2\r\n6,\r\n").Times(1));
         },
         false, "qv/Changer0.dat", true, 200, 43, 0, 0},
        {"a 304 to a request that asked nothing is a failed attempt",
         [&] { server->SetFault("qv/Changer0.dat", Fault().Answer(304).Times(1)); }, false,
         "qv/Changer0.dat", false, 304, 43, 1, 1},
        {"the version held, asked again", [] {}, false, "qv/Changer0.dat", true, 304, 43, 1, 1},
        {"the base URL changes: asked in full there", [&] { state->Servers().BtnCNCClick(); }, true,
         "qv/Changer0.dat", false, 200, 43, 1, 3},
        {"then asked there", [] {}, true, "qv/Changer0.dat", true, 304, 43, 1, 3},
        {"a category switch: its own feed's version asked", [&] { state->BtnCateClick(1); }, true,
         "qv/Changer1.dat", true, 304, 7, 1, 3},
    };
    for (const Step& step : steps) {
        step.before();
        CatalogueServer& polled = step.secondServer ? second.server() : *server;
        polled.ClearRequests();
        const std::int32_t category = state->CatalogueState().CurrentCategory;
        const TextList cellsBefore = state->CatalogueState().CellsOf(category);
        const unsigned frameBefore = state->Frame().Changes();
        const int playsBefore = ports.sound.plays;
        const int reloadsBefore = ports.busyPopup.shows;

        ASSERT_TRUE(state->Timer1Tick()) << step.name;

        const std::vector<RequestRecord> requests = polled.Requests();
        ASSERT_FALSE(requests.empty()) << step.name;
        const RequestRecord& first = requests.front();
        EXPECT_EQ(first.path, step.path) << step.name;
        EXPECT_EQ(!first.Header("If-None-Match").empty(), step.asked) << step.name;
        EXPECT_EQ(first.Header("If-Modified-Since"), "") << step.name << ": the tag says it";
        EXPECT_EQ(first.status, step.status) << step.name;
        EXPECT_EQ(state->CatalogueState().FeedSerial[static_cast<std::size_t>(category)],
                  step.serial)
            << step.name;
        EXPECT_EQ(ports.messages.messages.size(), step.messages) << step.name;
        EXPECT_EQ(state->ServerIndex(), step.serverIndex) << step.name;
        EXPECT_EQ(ports.busyPopup.shows, reloadsBefore) << step.name << ": never a reload";
        EXPECT_TRUE(ports.messages.errors.empty()) << step.name;
        if (first.status == 304 && step.asked) {
            EXPECT_EQ(state->CatalogueState().CellsOf(category), cellsBefore) << step.name;
            EXPECT_EQ(state->Frame().Changes(), frameBefore) << step.name;
            EXPECT_EQ(ports.sound.plays, playsBefore) << step.name;
        }
    }
}

}  // namespace
}  // namespace kestrova
