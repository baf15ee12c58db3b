/*
 * Tests LoadCategory against a served folder. It fetches a category's page (cells on the first
 * line, the recent list on the second) and then its changer feed (stamp, serial, time, change
 * list). It stores each part into the Catalogue's arrays for that index as it reads it. A load
 * that fails part way keeps what it stored before the failure, plus earlier loads' values for the
 * rest, and mark lists grow with the cells while keeping their marks. With a FeedValidatorMemory,
 * the feed's validators are kept only after a complete load.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/CategoryLoad.h"
#include "core/Marks.h"
#include "net/CurlTransport.h"
#include "platform/ReadError.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ServedFolder.h"

namespace kestrova {
namespace {

// Category 1 of a two-category catalogue, served from a folder of its own.
class CategoryLoadTest : public ::testing::Test {
  protected:
    CategoryLoadTest() {
        // Three comma-separated cells on the first line; the second line holds a recent list of
        // three entries, the middle one empty.
        Page("0\tA0|t0|1,1\tA1|t1|-1,2\tA2|t2|3\r\n2,,1\r\n");
        // Stamp, serial 12, time, then a change list of two entries.
        Feed("stamp\r\n12\r\nten past six\r\n2,-1\r\n");
        catalogue.SetCategories(TextList::from({"a|d|.jpg", "b|e|.jpg"}));
    }
    void Page(const std::string& text) { served_.Write("qv/Page1.dat", text); }
    void Feed(const std::string& text) { served_.Write("qv/Changer1.dat", text); }
    bool Load(FeedValidatorMemory* feedValidators = nullptr) {
        FailoverContext context{transport_, table_, serverIndex, messages, lifetime};
        return LoadCategory(catalogue, context, 1, feedValidators);
    }
    // Dates the served documents an hour back, so that their Last-Modified lies well before
    // the answers' Date.
    void AgeDocuments() {
        for (const char* path : {"qv/Page1.dat", "qv/Changer1.dat"}) {
            std::filesystem::last_write_time(
                served_.served() / path,
                std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }

    testing::ServedFolder served_;
    CatalogueServer* const server = &served_.server();
    // Both entries of the table name the same local server.
    ServerTable table_{served_.host(), served_.host()};
    CurlTransport transport_;
    std::int32_t serverIndex = 0;
    testing::FakeMessages messages;
    testing::FakeLifetime lifetime;
    Catalogue catalogue;
};

TEST_F(CategoryLoadTest, StoresPageAndFeed) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(catalogue.CellList[1]->size(), 3u);
    EXPECT_EQ(catalogue.RecentList[1]->to_vector(), (std::vector<std::string>{"2", "", "1"}));
    // Both mark lists are covered to the three cells of the first load.
    EXPECT_EQ(catalogue.DownloadMarks[1]->size(), 3u);
    EXPECT_EQ(catalogue.ZoneMarks[1]->size(), 3u);
    EXPECT_EQ(catalogue.FeedStamp, "stamp");
    EXPECT_EQ(catalogue.FeedSerial[1], 12);
    EXPECT_EQ(catalogue.FeedTime[1], "ten past six");
    EXPECT_EQ(catalogue.ChangeList[1]->to_vector(), (std::vector<std::string>{"2", "-1"}));
    EXPECT_FALSE(catalogue.CellList[0].has_value()) << "other categories stay untouched";
}

TEST_F(CategoryLoadTest, MarksSurviveLaterLoadsAndGrowWithTheCells) {
    ASSERT_TRUE(Load());
    SetMark(catalogue.DownloadMarks[1], 2, kMarkTick);
    SetMark(catalogue.ZoneMarks[1], 1, kMarkTick);
    // Five cells and an empty second line, so the recent list becomes a single empty entry.
    Page("0\tA0|t0|1,1\tA1|t1|-1,2\tA2|t2|3,3\tA3|t3|4,4\tA4|t4|5\r\n\r\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(catalogue.CellList[1]->size(), 5u);
    for (auto* marks : {&catalogue.DownloadMarks[1], &catalogue.ZoneMarks[1]}) {
        EXPECT_EQ((*marks)->size(), 5u) << "every cell of the new page can be marked";
        SetMark(*marks, 4, kMarkTick);
        EXPECT_TRUE(IsMarked(*marks, 4));
    }
    // Marks set before the reload stay at their indexes.
    EXPECT_EQ(MarkAt(catalogue.DownloadMarks[1], 2), kMarkTick);
    EXPECT_EQ(MarkAt(catalogue.ZoneMarks[1], 1), kMarkTick);
    EXPECT_EQ(MarkAt(catalogue.DownloadMarks[1], 3), "") << "a new cell starts unmarked";
    EXPECT_EQ(catalogue.RecentList[1]->to_vector(), std::vector<std::string>{""});
}

TEST_F(CategoryLoadTest, FailuresStopWhereThePageOrFeedRunsOut) {
    ASSERT_TRUE(Load());  // a first good load, so earlier values are there to keep
    struct Case {
        const char* name;
        std::optional<Fault> pageFault;
        std::string page;
        std::string feed;
        bool throws;
        std::size_t cells;
        std::int32_t serial;
        std::string time;
        std::size_t changes;
    } cases[] = {
        {"404 with a body", Fault().Answer(404, "0\tX|y|1\r\n\r\n"), "", "", false, 0, 12,
         "ten past six", 2},
        {"page of one line", std::nullopt, "0\tA0|t0|1,\r\n", "", true, 2, 12, "ten past six", 2},
        {"feed of three lines", std::nullopt, "0\tA0|t0|1\r\n0\r\n", "s2\r\n13\r\nlater\r\n", true,
         1, 13, "later", 2},
        {"serial not a number", std::nullopt, "0\tA0|t0|1\r\n0\r\n", "s2\r\nx\r\nlater\r\n9\r\n",
         true, 1, 13, "later", 2},  // the values the case before stored stay
    };
    // Each case builds on the state the one before left; only the page and feed texts it names are
    // rewritten.
    for (const Case& c : cases) {
        server->ClearFaults();
        if (c.pageFault) {
            server->SetFault("qv/Page1.dat", *c.pageFault);
        }
        if (!c.page.empty()) {
            Page(c.page);
        }
        if (!c.feed.empty()) {
            Feed(c.feed);
        }
        bool loaded = false;
        if (c.throws) {
            EXPECT_THROW(loaded = Load(), ReadError) << c.name;
        } else {
            EXPECT_NO_THROW(loaded = Load()) << c.name;
        }
        // A 404 with a body does not throw but leaves an empty cell list and the feed untouched. A
        // page without a second line throws after storing its two cells, the trailing comma giving
        // an empty second one. A three-line feed throws after the page, serial 13 and time are
        // stored, keeping the old change list. A serial that is no number throws with serial 13
        // left in place.
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(catalogue.CellList[1]->size(), c.cells) << c.name;
        EXPECT_EQ(catalogue.FeedSerial[1], c.serial) << c.name;
        EXPECT_EQ(catalogue.FeedTime[1], c.time) << c.name;
        EXPECT_EQ(catalogue.ChangeList[1]->size(), c.changes) << c.name;
        // Mark lists never shrink, so every case keeps the three marks of the first load.
        EXPECT_EQ(catalogue.DownloadMarks[1]->size(), 3u) << c.name;
    }
    // These failures reach the caller as a ReadError or a false result, and none is shown as a
    // message.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(CategoryLoadTest, ALoadRemembersItsFeedOnlyOnceItStoredAllOfIt) {
    const std::string feedUrl = table_.At(0) + ChangerPath(1);
    // Whether the remembered validators name the version the server has: a conditional fetch
    // with them is answered 304.
    const auto remembersServersVersion = [&](const FeedValidatorMemory& memory) {
        FailoverContext context{transport_, table_, serverIndex, messages, lifetime};
        FailoverOptions options{std::chrono::milliseconds(3000), true, "FINAL", 1 << 20};
        options.validatorsFor = [&](std::string_view url) { return memory.For(url); };
        // notModified is set only when the server answered 304 to the validators sent.
        return FetchWithFailover(context, ChangerPath(1), options).notModified;
    };
    struct Case {
        const char* name;
        std::optional<Fault> pageFault;
        std::string feed;
        bool kept;
    } cases[] = {
        {"a complete load", std::nullopt, "", true},
        {"the page not fetched", Fault().Answer(404), "", false},
        {"a feed of three lines", std::nullopt, "s\r\n13\r\nt\r\n", false},
    };
    for (const Case& c : cases) {
        FeedValidatorMemory memory;
        AgeDocuments();
        ASSERT_TRUE(Load(&memory)) << c.name;
        ASSERT_TRUE(remembersServersVersion(memory)) << c.name << ": a good load first";
        if (c.pageFault) {
            server->SetFault("qv/Page1.dat", *c.pageFault);
        }
        if (!c.feed.empty()) {
            Feed(c.feed);
            // The rewrite gave the feed the current time as its modification time, so it is aged
            // again.
            AgeDocuments();
        }
        try {
            (void)Load(&memory);
        } catch (const ReadError&) {
        }
        // Faults are cleared first, so the conditional fetch below reaches the feed itself.
        server->ClearFaults();
        // A page that failed or a feed that stopped short leaves no validators for the feed's URL.
        EXPECT_EQ(!memory.For(feedUrl).empty(), c.kept) << c.name;
        EXPECT_EQ(remembersServersVersion(memory), c.kept) << c.name;
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(CategoryLoadTest, AFeedNoServerAnswersEndsTheProgramWithItsMessages) {
    // Both table entries are the same server, so the dropped feed goes unanswered on every server.
    server->SetFault("qv/Changer1.dat", Fault().Drop());
    serverIndex = 4;
    EXPECT_FALSE(Load());
    // Giving up shows three messages and asks the lifetime to end, instead of throwing.
    EXPECT_EQ(messages.messages.size(), 3u);
    EXPECT_TRUE(lifetime.ending);
    // The serial keeps its start value, since no feed arrived; the page, fetched first, is already
    // stored.
    EXPECT_EQ(catalogue.FeedSerial[1], 0);
    EXPECT_EQ(catalogue.CellList[1]->size(), 3u) << "the page was stored before the feed failed";
}

TEST_F(CategoryLoadTest, LoadsCategoryStampsOverwriteEachOther) {
    // Category 0 gets its own page and a feed with a different stamp and serial.
    served_.Write("qv/Page0.dat", "0\tB0|u|1\r\n0\r\n");
    served_.Write("qv/Changer0.dat", "zero\r\n5\r\nt0\r\n0\r\n");
    ASSERT_TRUE(Load());
    FailoverContext context{transport_, table_, serverIndex, messages, lifetime};
    ASSERT_TRUE(LoadCategory(catalogue, context, 0));
    // FeedStamp is one value for the whole catalogue, so the last load's stamp replaces category
    // 1's, while serial and time stay per category.
    EXPECT_EQ(catalogue.FeedStamp, "zero");
    EXPECT_EQ(catalogue.FeedSerial[1], 12);
    EXPECT_EQ(catalogue.FeedTime[1], "ten past six");
}

}  // namespace
}  // namespace kestrova
