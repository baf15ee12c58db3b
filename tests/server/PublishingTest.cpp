/*
 * Tests CatalogueOverlay, which applies simulated arrivals to in-memory copies of a category's
 * page and change feed, and the server that serves those copies. Publish picks a cell and stamps
 * its record with a time, adds the cell to the page's recent list, and raises the feed's serial
 * and change list. Document returns the changed text, or nullopt for a document no publication has
 * touched. The fixture writes a configuration with three categories and two pages with feeds.
 * ParsePage splits a page into its record line and recent line for comparison record by record.
 */
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ServerTestSupport.h"
#include "tools/catalogue-server/CatalogueOverlay.h"
#include "tools/catalogue-server/CatalogueServer.h"

namespace kestrova {
namespace {

using testing::Request;

// Cells: 0 caption, 1 posted, 2 announced without picture, 3 posted, 4 caption,
// 5 announced without picture. Titles and captions are GBK.
const std::string kCaption = "\xA1\xBE\xD2\xBB\xD4\xC2\xD0\xC2\xCD\xBC\xA1\xBF";  // 【一月新图】
const std::string kTitle = "\xD7\xA1\xD5\xAC\xC2\xA5\xC6\xBD\xC3\xE6\xCD\xBC";  // 住宅楼平面图
// Six comma-separated records on the first line; the second line, "3,,1", is the recent list and
// includes an empty entry.
const std::string kPage = "0\t" + kCaption + ",1\tA01|" + kTitle + "|2026-12-15 18:30,2\tA02|" +
                          kTitle + "|-1,3\tA03|" + kTitle + "|2026-12-14 08:00,4\t" + kCaption +
                          ",5\tA05|" + kTitle + "|-1\r\n3,,1\r\n";
// Four lines: stamp, serial 41, time, change list; each publication raises the serial by one.
const std::string kFeed = "20261216A\r\n41\r\n2026-12-16 06:50:12\r\n3,1,-2\r\n";
// A fixed time passed to Publish, so whole documents can be compared exactly.
const std::string kTime = "2026-12-16 07:00:00";

using testing::Split;

// The page's two lines, split into records and recent entries.
struct Page {
    std::vector<std::string> records;
    std::vector<std::string> recent;
};

// Finds both CR LF ends and expects the document to stop right after the second. Example:
// "R\r\n3,,1\r\n" gives firstEnd 1, secondEnd 7, so the recent line is substr(3, 4), "3,,1". An
// empty recent line is mapped to no entries explicitly.
Page ParsePage(const std::string& document) {
    const std::size_t firstEnd = document.find("\r\n");
    const std::size_t secondEnd = document.find("\r\n", firstEnd + 2);
    EXPECT_EQ(secondEnd + 2, document.size()) << "two CR LF lines";
    const std::string recent = document.substr(firstEnd + 2, secondEnd - firstEnd - 2);
    return {Split(document.substr(0, firstEnd), ','),
            recent.empty() ? std::vector<std::string>{} : Split(recent, ',')};
}

class PublishingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Three configuration entries give CategoryCount() of 3.
        folder_.Write("qv/config.xml", "a|a|.jpg,b|b|.jpg,c|c|.png\r\n1.7.2.0|x|y|z\r\n");
        folder_.Write("qv/Page0.dat", kPage);
        folder_.Write("qv/Changer0.dat", kFeed);
        // A page with only a caption gives Publish nothing to choose.
        folder_.Write("qv/Page1.dat", "0\t" + kCaption + "\r\n\r\n");  // captions only
        folder_.Write("qv/Changer1.dat", kFeed);
    }

    testing::TemporaryFolder folder_;
    // Built from the folder's path before SetUp writes the files, so the tests rely on the overlay
    // reading them when it is used rather than when it is constructed.
    CatalogueOverlay overlay_{folder_.path()};
};

TEST_F(PublishingTest, ArrivalRewritesTheRecordAppendsRecentAndRaisesTheFeed) {
    const std::optional<Arrival> arrival = overlay_.Publish(0, kTime);
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->category, 0);
    // Cell 2 is the first record with time -1; the serial goes from 41 to 42.
    EXPECT_EQ(arrival->cell, 2);
    EXPECT_EQ(arrival->serial, 42);
    EXPECT_EQ(arrival->time, kTime);

    const Page before = ParsePage(kPage);
    const Page after = ParsePage(overlay_.Document("qv/Page0.dat").value());
    ASSERT_EQ(after.records.size(), before.records.size());
    for (std::size_t i = 0; i < before.records.size(); ++i) {
        if (i == 2) {
            EXPECT_EQ(after.records[i], "2\tA02|" + kTitle + "|" + kTime);
        } else {
            EXPECT_EQ(after.records[i], before.records[i]) << "record " << i << " untouched";
        }
    }
    // "2" is appended after the existing entries, and the empty entry is kept.
    EXPECT_EQ(after.recent, (std::vector<std::string>{"3", "", "1", "2"}));

    // The stamp is kept, the serial and time are replaced, and the change list names only the new
    // cell.
    EXPECT_EQ(overlay_.Document("qv/Changer0.dat"), "20261216A\r\n42\r\n" + kTime + "\r\n2,\r\n");
    EXPECT_EQ(overlay_.Document("qv/Page1.dat"), std::nullopt);
}

TEST_F(PublishingTest, UnpostedCellsComeFirstThenPictureCellsTakeTurns) {
    std::vector<int> cells;
    std::vector<std::int64_t> serials;
    for (int i = 0; i < 7; ++i) {
        const std::optional<Arrival> arrival = overlay_.Publish(0, kTime);
        ASSERT_TRUE(arrival);
        cells.push_back(arrival->cell);
        serials.push_back(arrival->serial);
    }
    // The unposted cells 2 and 5 come first; then cells 1, 2, 3 and 5 repeat in record order. The
    // caption cells 0 and 4 are never chosen.
    EXPECT_EQ(cells, (std::vector<int>{2, 5, 1, 2, 3, 5, 1}));
    EXPECT_EQ(serials, (std::vector<std::int64_t>{42, 43, 44, 45, 46, 47, 48}));

    const Page page = ParsePage(overlay_.Document("qv/Page0.dat").value());
    // Traced from {3, "", 1}: appending 2 and 5 and then moving each returning cell to the end
    // ends at {"", 2, 3, 5, 1}. The 3 drops out when it is moved.
    EXPECT_EQ(page.recent, (std::vector<std::string>{"", "2", "3", "5", "1"}))
        << "a cell that comes back moves to the newest end";
    EXPECT_EQ(page.records[0], "0\t" + kCaption);
    EXPECT_EQ(page.records[4], "4\t" + kCaption);
}

TEST_F(PublishingTest, SimulatedKindsRemoveJumpAndRestamp) {
    struct Case {
        PublishKind kind;
        const char* stamp;  // nullptr: unchanged
        std::int64_t serial;
        const char* changes;
        const char* cellTime;
    } cases[] = {
        {PublishKind::Removal, nullptr, 42, "-1,", "-1"},
        // The removed cell is the first without a picture now, so it comes back first.
        {PublishKind::SerialJump, nullptr, 44, "1,", kTime.c_str()},
        {PublishKind::NewStamp, "stamp-2026-12-16 07:00:00", 45, "2,", kTime.c_str()},
    };
    // Carried across the cases; it changes only when a case gives a new stamp.
    std::string stamp = "20261216A";
    for (const Case& c : cases) {
        const std::optional<Arrival> arrival = overlay_.Publish(0, kTime, c.kind);
        ASSERT_TRUE(arrival);
        EXPECT_EQ(arrival->serial, c.serial);
        if (c.stamp) {
            stamp = c.stamp;
        }
        EXPECT_EQ(overlay_.Document("qv/Changer0.dat"), stamp + "\r\n" + std::to_string(c.serial) +
                                                            "\r\n" + kTime + "\r\n" + c.changes +
                                                            "\r\n");
        const Page page = ParsePage(overlay_.Document("qv/Page0.dat").value());
        // Field 2 of the chosen cell's record is its upload time.
        EXPECT_EQ(Split(page.records[static_cast<std::size_t>(arrival->cell)], '|')[2], c.cellTime);
    }
    const Page page = ParsePage(overlay_.Document("qv/Page0.dat").value());
    // From {3, "", 1}: the removal adds nothing, re-adding 1 leaves it last, and 2 is appended.
    EXPECT_EQ(page.recent, (std::vector<std::string>{"3", "", "1", "2"}))
        << "a removal adds no recent entry";
}

TEST_F(PublishingTest, RecentListKeepsTheNewestSixty) {
    // Seventy picture cells without a picture: each arrival is a cell not listed before.
    std::string records;
    for (int i = 0; i < 70; ++i) {
        // Record i reads "i\tBi|t|-1", with commas only between records.
        records += (i ? "," : "") + std::to_string(i) + "\tB" + std::to_string(i) + "|t|-1";
    }
    folder_.Write("qv/Page2.dat", records + "\r\n\r\n");
    folder_.Write("qv/Changer2.dat", kFeed);
    for (int i = 0; i < 70; ++i)
        ASSERT_TRUE(overlay_.Publish(2, kTime));
    const Page page = ParsePage(overlay_.Document("qv/Page2.dat").value());
    ASSERT_EQ(page.recent.size(), CatalogueOverlay::kRecentLimit);
    // Seventy arrivals and a limit of sixty leave cells 10 through 69.
    EXPECT_EQ(page.recent.front(), "10") << "the ten oldest fell off the front";
    EXPECT_EQ(page.recent.back(), "69");
    // Serial 41 plus 70 arrivals is 111; the change list names only the last cell.
    EXPECT_EQ(overlay_.Document("qv/Changer2.dat"), "20261216A\r\n111\r\n" + kTime + "\r\n69,\r\n");
}

TEST_F(PublishingTest, NothingToPublishLeavesEverythingAlone) {
    EXPECT_EQ(overlay_.Publish(1, kTime), std::nullopt);  // no picture cell
    // Category 7 lies beyond the three configured entries.
    EXPECT_EQ(overlay_.Publish(7, kTime), std::nullopt);  // no such category
    // A publication that finds nothing creates no overlaid document.
    EXPECT_EQ(overlay_.Document("qv/Page1.dat"), std::nullopt);
    EXPECT_EQ(overlay_.Document("qv/Changer1.dat"), std::nullopt);
}

TEST_F(PublishingTest, CategoriesComeFromTheConfiguration) {
    EXPECT_EQ(overlay_.CategoryCount(), 3);
    // A root without a configuration gives zero categories.
    EXPECT_EQ(CatalogueOverlay(folder_.path() / "nowhere").CategoryCount(), 0);
}

TEST(DemoCategoryForTick, CategoryZeroTwiceOutOfThreeOthersTakeTurns) {
    std::vector<int> categories;
    for (int tick = 0; tick < 12; ++tick)
        categories.push_back(DemoCategoryForTick(tick, 4));
    // Ticks with tick % 3 == 2 go to the other categories in turn: tick 2 gives 1, 5 gives 2, 8
    // gives 3, 11 wraps to 1. With a count of 1, every tick gives 0.
    EXPECT_EQ(categories, (std::vector<int>{0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 1}));
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_EQ(DemoCategoryForTick(tick, 1), 0);
}

TEST_F(PublishingTest, ServerServesThePublishedDocumentsAndLeavesTheFiles) {
    CatalogueServer server(folder_.path().string());
    const std::uint16_t port = server.Start();

    // PublishArrival uses the current time, so only its format is checked.
    const std::optional<Arrival> arrival = server.PublishArrival(0);
    ASSERT_TRUE(arrival);
    EXPECT_TRUE(std::regex_match(arrival->time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    const testing::RawReply page = Request(port, "GET", "///qv/Page0.dat");
    EXPECT_EQ(ParsePage(page.body).records[2], "2\tA02|" + kTitle + "|" + arrival->time);
    EXPECT_EQ(Request(port, "GET", "///qv/Changer0.dat").body,
              "20261216A\r\n42\r\n" + arrival->time + "\r\n2,\r\n");

    const testing::RawReply viaControl = Request(port, "POST", "/-/publish?category=0");
    EXPECT_EQ(viaControl.status, 200);
    // The second arrival in category 0 takes cell 5 with serial 43.
    EXPECT_EQ(viaControl.body.rfind("category=0 cell=5 serial=43 time=", 0), 0u) << viaControl.body;
    // Category 1 has no picture cell, so the control request answers 404.
    EXPECT_EQ(Request(port, "POST", "/-/publish?category=1").status, 404);

    // Publishing changes only what the server serves; the files on disk keep their original bytes.
    EXPECT_EQ(testing::ReadFileBytes(folder_.path() / "qv/Page0.dat"), kPage);
    EXPECT_EQ(testing::ReadFileBytes(folder_.path() / "qv/Changer0.dat"), kFeed);
}

}  // namespace
}  // namespace kestrova
