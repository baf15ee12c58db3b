/*
 * Tests Timer1's poll of the change feed Changer0.dat, and the server speed test, against
 * WindowFixture's fake server. A feed is four CRLF lines: stamp, serial, update time and a
 * comma-separated change list. Comparing the stamp and serial with those held decides whether the
 * poll does nothing, merges the listed cells into the grid and latest-uploads lists, or reloads
 * the category behind the busy popup. Other tests cover polls that are skipped or given up,
 * unreadable feeds, zone mode, auto-download of an arrival, desktop notices, and SpeedText's rate.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Marks.h"
#include "core/Texts.h"
#include "platform/GbkCodec.h"
#include "presentation/SpeedTest.h"
#include "tests/support/FastClock.h"
#include "tests/support/MainWindowStateSetUp.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Category 0 of 20 cells P0..P19 (cell 3 a caption, cell 12 still without a picture) at feed
// serial 41 under the stamp "s", its latest uploads 5 and 2.
class ChangePollingTest : public testing::WindowFixture {
  protected:
    // Category 1 gets its own page and a feed at serial 1, so that only category 0's feed changes
    // between ticks.
    ChangePollingTest() {
        Configuration("建筑|jz|.jpg,电气|dq|.png");
        std::string cells;
        for (int i = 0; i < 20; ++i) {
            // Cell 12 gets the time "-1"; PublishArrivalIsMergedAndDownloaded later gets it as the
            // arrival.
            cells += (i ? "," : "") + Record(i, i == 12 ? "-1" : "2020");
        }
        // The second line, "5,2", gives the latest uploads the window starts with.
        Document("qv/Page0.dat", cells + "\r\n5,2\r\n");
        Feed("s", 41, "t0", "0");
        Document("qv/Page1.dat", "0\tQ0|电|2010\r\n0\r\n");
        Document("qv/Changer1.dat", "s\r\n1\r\nt1\r\n0\r\n");
    }
    // Builds cell i's record: a caption for cell 3, otherwise number, name, title and time. For
    // example, Record(7, "2020") gives "7\tP7|图7|2020".
    static std::string Record(int i, const std::string& time) {
        return i == 3 ? "3\t标题栏"
                      : std::to_string(i) + "\tP" + std::to_string(i) + "|图" + std::to_string(i) +
                            "|" + time;
    }
    // Writes Changer0.dat as stamp, serial and time, plus the change line unless withChangeLine is
    // false, each ending in CRLF. For example, Feed("s", 42, "t2", "5,") gives
    // "s\r\n42\r\nt2\r\n5,\r\n".
    void Feed(const std::string& stamp, int serial, const std::string& time,
              const std::string& changes, bool withChangeLine = true) {
        Document("qv/Changer0.dat", stamp + "\r\n" + std::to_string(serial) + "\r\n" + time +
                                        "\r\n" + (withChangeLine ? changes + "\r\n" : ""));
    }
    // One tick of Timer1 as the program runs it; true when it ran to its end.
    bool Tick() { return state->Timer1Tick(); }
    // Reads cell i of category 0's held list converted from GBK, so a test sees a merged record
    // even where the grid does not show it.
    std::string CellOf(int i) const {
        return GbkToUtf8((*state->CatalogueState().CellList[0])[static_cast<std::size_t>(i)]);
    }
    // Counts the rows whose number column equals number: 0 means the cell left the list, 1 that it
    // is there once.
    static int RowsFor(const RowList& list, const std::string& number) {
        int n = 0;
        for (const ListRow& row : list.rows()) {
            n += row.number == number;
        }
        return n;
    }
};

TEST_F(ChangePollingTest, APollDueInsideAClicksMessageBoxIsSkipped) {
    StartWindow();
    Feed("s", 42, "t1", "5,");  // a poll that ran now would merge
    // The dropped feed makes the click's reload fail its first attempt and show the per-attempt
    // box. Inside that box, whileShown runs one poll tick.
    server->SetFault("qv/Changer0.dat", Fault().Drop().Times(1));
    std::vector<bool> ticksRan;
    ports.messages.whileShown = [&](std::string_view) { ticksRan.push_back(Tick()); };
    state->Guard().Run([&] { state->BtnRefreshClick(); });
    ASSERT_EQ(ports.messages.messages.size(), 1u) << "the reload's per-attempt box";
    // The tick returned false: no poll ran while the click's handler waited in the box.
    EXPECT_EQ(ticksRan, std::vector<bool>{false});
    EXPECT_EQ(state->ServerIndex(), 1) << "only the click's one failed attempt moved the index";
    EXPECT_EQ(state->CatalogueState().FeedSerial[0], 42) << "the click's own load read the feed";
}

TEST_F(ChangePollingTest, TheFeedDecidesBetweenNothingMergeAndReload) {
    enum Outcome { Nothing, Merge, Reload };
    // With the stamp unchanged, a serial one ahead merges only when the change line holds a comma,
    // two ahead reloads, and equal or behind does nothing. With a new stamp, an equal serial does
    // nothing and a serial one ahead reloads.
    struct Case {
        const char* name;
        std::string stamp;
        int serial;
        std::string changes;
        Outcome outcome;
    } cases[] = {
        {"serial equal, new stamp", "x", 41, "5,", Nothing},
        {"one ahead, line 4 a lone digit", "s", 42, "5", Nothing},
        {"one ahead, digit and comma", "s", 42, "5,", Merge},
        {"two ahead", "s", 43, "5,", Reload},
        {"behind", "s", 40, "5,", Nothing},
        {"new stamp, one ahead", "x", 42, "5,", Reload},
    };
    // Each row starts a new window at serial 41, so no merge or reload of an earlier row carries
    // over.
    for (const Case& c : cases) {
        state.reset();
        ports = testing::FakeWindowPorts();
        Feed("s", 41, "t0", "0");
        StartWindow();
        ASSERT_EQ(state->CatalogueState().FeedSerial[0], 41) << c.name;
        Feed(c.stamp, c.serial, "t2", c.changes);
        ASSERT_TRUE(Tick()) << c.name;

        const MainWindowState& window = *state;
        // Only a reload shows the busy popup, while a merge and a reload each play the sound once.
        EXPECT_EQ(ports.busyPopup.shows, c.outcome == Reload ? 1 : 0) << c.name;
        EXPECT_EQ(ports.sound.plays, c.outcome == Nothing ? 0 : 1) << c.name;
        // Doing nothing keeps serial 41 and time t0 in the catalogue and status panel; a merge or
        // reload takes the feed's serial and time.
        EXPECT_EQ(window.CatalogueState().FeedSerial[0], c.outcome == Nothing ? 41 : c.serial)
            << c.name;
        EXPECT_EQ(window.CatalogueState().FeedTime[0], c.outcome == Nothing ? "t0" : "t2")
            << c.name;
        EXPECT_EQ(GbkToUtf8(window.Frame().StatusPanel(0)),
                  std::string("最后更新: ") + (c.outcome == Nothing ? "t0" : "t2"))
            << c.name;
        // Only a merge rewrites cell 5 with the feed's time. A reload fetches Page0 again, where
        // cell 5 still reads 2020.
        EXPECT_EQ(CellOf(5), c.outcome == Merge ? "5\tP5|图5|t2" : "5\tP5|图5|2020") << c.name;
        EXPECT_TRUE(ports.messages.errors.empty()) << c.name;
    }
}

TEST_F(ChangePollingTest, ALoneDigitIsIgnoredUntilTheFeedMovesOn) {
    StartWindow();
    // Turning the sound box off lets the end of the test tell that a reload plays no sound then.
    state->Options().ChkPlaySndClick(false);
    Feed("s", 42, "t2", "5");
    ASSERT_TRUE(Tick());
    // A second tick on the same feed still takes nothing: the held serial stays 41, so "5" is read
    // again and passed over again.
    ASSERT_TRUE(Tick());
    EXPECT_EQ(state->CatalogueState().FeedSerial[0], 41);
    EXPECT_EQ(ports.busyPopup.shows, 0);
    Feed("s", 43, "t3", "5");
    ASSERT_TRUE(Tick());
    EXPECT_EQ(ports.busyPopup.shows, 1) << "two ahead of 41 now: reloaded";
    EXPECT_EQ(ports.sound.plays, 0) << "the sound box is not ticked";
    EXPECT_EQ(state->CatalogueState().FeedSerial[0], 43);
}

TEST_F(ChangePollingTest, AMergeRewritesTheGridAndTheLists) {
    StartWindow();
    // Cell 5 starts among the latest uploads, from the page's "5,2" line.
    ASSERT_EQ(RowsFor(state->LatestUploads().TopList(), "5"), 1);
    // "-5" marks cell 5 as without a picture, and "17" marks cell 17 as new at t2.
    Feed("s", 42, "t2", "-5,17");
    ASSERT_TRUE(Tick());
    const MainWindowState& window = *state;
    // A minus entry writes "-1" as the cell's time.
    EXPECT_EQ(CellOf(5), "5\tP5|图5|-1");
    // With four cells to a row, cell 5 sits at column 1, row 1, and cell 17 at column 1, row 4.
    EXPECT_EQ(GbkToUtf8(window.PictureGrid().SGMain().Cell(1, 1)), "5\tP5|图5|-1");
    EXPECT_EQ(GbkToUtf8(window.PictureGrid().SGMain().Cell(1, 4)), "17\tP17|图17|t2");
    EXPECT_EQ(RowsFor(window.LatestUploads().TopList(), "5"), 0);
    EXPECT_EQ(RowsFor(window.LatestUploads().ListMain(), "5"), 0);
    ASSERT_GE(window.LatestUploads().TopList().size(), 1u);
    // The new arrival goes to the top of the list.
    EXPECT_EQ(window.LatestUploads().TopList()[0].number, "17");
    EXPECT_EQ(RowsFor(window.LatestUploads().ListMain(), "17"), 1);
    EXPECT_EQ(ports.sound.plays, 1);
    // ChangeList keeps the merged feed's entries as given, minus sign included.
    EXPECT_EQ(window.CatalogueState().ChangeList[0], TextList::from({"-5", "17"}));
}

TEST_F(ChangePollingTest, UnreadableFeedsAndEntriesShowTheErrorBox) {
    // A bad serial or a missing change line stops the poll before anything is taken, leaving
    // serial 41. A bad entry stops the merge part-way: the serial has already become 42, and entry
    // 5, before the bad one, stays applied. In every row the status panel keeps t0.
    struct Case {
        const char* name;
        std::string stamp;
        std::string serial;
        std::string changes;  // "" for a feed of three lines
        int serialAfter;      // FeedSerial after the tick
    } cases[] = {
        {"serial not a number", "s", "4x", "5,", 41},
        {"three lines, one ahead", "s", "42", "", 41},
        {"entry past the end", "s", "42", "5,20", 42},
        {"entry with a blank", "s", "42", "5, 6", 42},
        {"caption cell", "s", "42", "5,3", 42},
    };
    for (const Case& c : cases) {
        state.reset();
        ports = testing::FakeWindowPorts();
        Feed("s", 41, "t0", "0");
        StartWindow();
        // The feed is written by hand instead of through Feed, so the serial can be text like "4x"
        // and the change line can be left out.
        Document("qv/Changer0.dat", c.stamp + "\r\n" + c.serial + "\r\nt2\r\n" +
                                        (c.changes.empty() ? "" : c.changes + "\r\n"));
        EXPECT_FALSE(Tick()) << c.name;
        ASSERT_EQ(ports.messages.errors.size(), 1u) << c.name;
        EXPECT_EQ(state->CatalogueState().FeedSerial[0], c.serialAfter) << c.name;
        EXPECT_EQ(GbkToUtf8(state->Frame().StatusPanel(0)), "最后更新: t0")
            << c.name << ": the status panel is not updated";
        if (c.serialAfter == 42) {
            EXPECT_EQ(CellOf(5), "5\tP5|图5|t2") << c.name << ": the entry before is applied";
        }
    }
}

TEST_F(ChangePollingTest, ZoneModeRefillsThePictureGridWithTheChosenCells) {
    StartWindow();
    state->Zone().EnterZoneMode();
    // The selection names P17 and then P5, and the grid shows them in that order.
    MainWindowStateSetUp::CatalogueOf(*state).ZoneList[0] = TextList::from({"P17", "P5"});
    // Cell 9 changes as well, but is not in the selection.
    Feed("s", 42, "t2", "17,9");
    ASSERT_TRUE(Tick());
    EXPECT_EQ(state->PictureGrid().SGMain().TextCount(), 2u);
    EXPECT_EQ(GbkToUtf8(state->PictureGrid().SGMain().Cell(0, 0)), "17\tP17|图17|t2");
    EXPECT_EQ(GbkToUtf8(state->PictureGrid().SGMain().Cell(1, 0)), "5\tP5|图5|2020");
    // In zone mode only chosen cells that changed reach the latest uploads, so 17 is at the top.
    EXPECT_EQ(state->LatestUploads().TopList()[0].number, "17");
    EXPECT_EQ(RowsFor(state->LatestUploads().TopList(), "9"), 0) << "cell 9 is not chosen";
    EXPECT_EQ(ports.sound.plays, 1);

    // While the zone grid is being edited, the picture grid is left as it is.
    state->Zone().ShowEditingGrid();
    // While the editing grid is up, the merge of cell 6 writes nothing into the picture grid.
    Feed("s", 43, "t3", "6,");
    ASSERT_TRUE(Tick());
    EXPECT_EQ(state->PictureGrid().SGMain().TextCount(), 2u);
    EXPECT_EQ(GbkToUtf8(state->PictureGrid().SGMain().Cell(2, 1)), "")
        << "not written at cell 6's place";

    state->Zone().HideEditingGrid();
    // A selection that names no cell makes the tick fail with the error box, as the reload in
    // CatalogueScreenTest does.
    MainWindowStateSetUp::CatalogueOf(*state).ZoneList[0] = TextList::from({"gone"});
    Feed("s", 44, "t4", "7,");
    EXPECT_FALSE(Tick()) << "a selection that names no cell";
    EXPECT_EQ(ports.messages.errors.size(), 1u);
}

TEST_F(ChangePollingTest, ATickDuringATransferIsSkipped) {
    StartWindow();
    Feed("s", 42, "t2", "5,");
    // While a transfer runs, the tick returns false without reading the feed. The first tick after
    // TransferEnded merges.
    state->Guard().TransferStarted();
    EXPECT_FALSE(Tick());
    state->Guard().TransferEnded();
    EXPECT_EQ(state->CatalogueState().FeedSerial[0], 41);
    EXPECT_TRUE(Tick());
    EXPECT_EQ(state->CatalogueState().FeedSerial[0], 42);
}

// A feed that trickles a byte every 5 s (by a clock ten times faster than the real one)
// never falls silent for the feed's 30-s read time-out, and a server may wait long before it
// answers: either way the poll gives the attempt up within three of its 5-s periods, as a
// failed fetch (the per-attempt message, the next server), and the next server's feed is read.
TEST_F(ChangePollingTest, APollThatCannotFinishWithinAFewPeriodsFailsOverAsAFailedFetch) {
    // The window starts by the real clock; its polls run by one ten times faster.
    struct Switched : HttpTransport {
        // Forwards NewClient to whichever transport inUse points at, so the window starts on the
        // real transport and polls on the fast one.
        HttpTransport* inUse;
        std::unique_ptr<HttpClient> NewClient() override { return inUse->NewClient(); }
    } switched;
    switched.inUse = &transport;
    transportInUse = &switched;
    StartWindow();
    // The fast transport measures its times by a clock that runs ten times faster than the real
    // one.
    const TransferClock clock = testing::FastClock(10);
    CurlTransport fastTransport(clock);
    switched.inUse = &fastTransport;
    struct Case {
        const char* name;
        Fault fault;
    } cases[] = {
        {"a trickled feed", Fault().Trickle(500)},
        {"an answer after half a minute of silence", Fault().Delay(3000)},
    };
    // Each row raises the serial by one, so the next server's feed is one ahead of the held serial
    // and merges.
    int serial = 41;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server index is put back to 0, so each row's failed attempt moves it to exactly 1.
        MainWindowStateSetUp::ServerIndexOf(*state) = 0;
        ports.messages.messages.clear();
        Feed("s", ++serial, "t", "5,");
        // Times(1) limits the fault to the first fetch, so the retry on the next server gets the
        // plain feed.
        server->SetFault("qv/Changer0.dat", Fault(c.fault).Times(1));
        const auto start = clock();

        EXPECT_TRUE(Tick());

        // Measured by the fast clock, the whole tick ends in under 25 s, below the feed's 30-s
        // read time-out.
        EXPECT_LT(clock() - start, std::chrono::seconds(25));
        // The tick shows exactly one per-attempt message, for server 0.
        EXPECT_EQ(ports.messages.messages, std::vector<std::string>{AttemptFailedMessage(0)});
        EXPECT_EQ(state->ServerIndex(), 1);
        EXPECT_EQ(state->CatalogueState().FeedSerial[0], serial) << "the next server's feed merged";
    }
}

// The poll's own feed fetch gives way to the person's input (where the window holds input
// while it waits); a poll given up so ends quietly, as if it had not run, and the next one
// polls again. The feed a click's reload reads does not give way.
TEST_F(ChangePollingTest, OnlyThePollsOwnFeedGivesWayToInputAndAGiveWayChangesNothing) {
    // Passes requests on to the real transport, noting which gave way, and plays a give-way
    // for them while asked to.
    struct GivingWay : HttpTransport {
        struct Client : HttpClient {
            GivingWay& owner;
            std::unique_ptr<HttpClient> inner;
            Client(GivingWay& o, std::unique_ptr<HttpClient> i) : owner(o), inner(std::move(i)) {}
            // Records the document name (the text after the last '/') and the give-way flag of
            // each request. While giveWay is set, a give-way request throws TransferGaveWay; any
            // other request goes on to the wrapped client.
            HttpResponse Get(const HttpRequest& request) override {
                owner.seen.emplace_back(request.url.substr(request.url.rfind('/') + 1),
                                        request.givesWayToInput);
                if (request.givesWayToInput && owner.giveWay) {
                    throw TransferGaveWay();
                }
                return inner->Get(request);
            }
        };
        HttpTransport* real = nullptr;
        bool giveWay = false;
        std::vector<std::pair<std::string, bool>> seen;
        // Each client wraps a new client of the real transport.
        std::unique_ptr<HttpClient> NewClient() override {
            return std::make_unique<Client>(*this, real->NewClient());
        }
    } givingWay;
    givingWay.real = &transport;
    transportInUse = &givingWay;
    StartWindow();
    // None of the start-up fetches give way.
    for (const auto& [document, gives] : givingWay.seen) {
        EXPECT_FALSE(gives) << document << " at start-up";
    }

    Feed("s", 42, "t2", "5,");
    givingWay.seen.clear();
    givingWay.giveWay = true;
    EXPECT_FALSE(Tick());
    // Only the feed was requested before it gave way.
    EXPECT_EQ(givingWay.seen, (std::vector<std::pair<std::string, bool>>{{"Changer0.dat", true}}));
    EXPECT_TRUE(ports.messages.messages.empty());
    EXPECT_TRUE(ports.messages.errors.empty());
    EXPECT_EQ(state->ServerIndex(), 0) << "no attempt failed";
    EXPECT_EQ(state->CatalogueState().FeedSerial[0], 41);

    givingWay.giveWay = false;
    // With giving way turned off, the same feed merges on the next tick.
    EXPECT_TRUE(Tick());
    EXPECT_EQ(state->CatalogueState().FeedSerial[0], 42);

    Feed("s", 44, "t4", "5,");  // two ahead: the poll reloads the category
    givingWay.seen.clear();
    EXPECT_TRUE(Tick());
    // Only the first feed read, the poll's own, gives way. The page and feed read by the reload it
    // starts do not.
    EXPECT_EQ(givingWay.seen,
              (std::vector<std::pair<std::string, bool>>{
                  {"Changer0.dat", true}, {"Page0.dat", false}, {"Changer0.dat", false}}))
        << "a reload behind the busy popup is not background work";
    EXPECT_EQ(state->CatalogueState().FeedSerial[0], 44);
}

// The server publishes a picture; the next poll merges it and, with "自动下载新到图纸" ticked,
// the queue downloads it into the save folder.
TEST_F(ChangePollingTest, APublishedArrivalIsMergedAndDownloaded) {
    // The picture file for cell 12, in category 0's folder jz with extension .jpg, so the queue
    // has something to fetch.
    Document("jz/P12.jpg", "jpeg twelve");
    // The download worker fetches through the same real transport as the window.
    ports.worker.transport = &transport;
    MainWindowState& window = StartWindow();
    window.Queue().ChkAutoQueueClick(true);
    // PublishArrival changes category 0's feed on the server and reports the arrival's cell and
    // time.
    const std::optional<Arrival> arrival = server->PublishArrival(0);
    ASSERT_TRUE(arrival);
    ASSERT_EQ(arrival->cell, 12);

    ASSERT_TRUE(Tick());
    EXPECT_EQ(CellOf(12), "12\tP12|图12|" + arrival->time);
    // Serial 41 has moved to 42, a merge rather than a reload.
    EXPECT_EQ(window.CatalogueState().FeedSerial[0], 42);
    EXPECT_EQ(ports.sound.plays, 1);
    ASSERT_EQ(window.LatestUploads().TopList()[0].number, "12");
    // With auto-download ticked, the arrival's row carries kMarkTick, its cell is marked in
    // DownloadMarks, and it is queued with the queue timer enabled.
    EXPECT_EQ(window.LatestUploads().TopList()[0].mark, std::string(kMarkTick));
    EXPECT_TRUE(IsMarked(window.CatalogueState().DownloadMarks[0], 12));
    ASSERT_EQ(window.Queue().ListQueue().size(), 1u);
    EXPECT_TRUE(ports.timerDownQueue.enabled);

    // One queue timer event downloads the picture into EdtSavePath as P12.jpg and empties the
    // queue.
    window.Queue().TimerDownQueueTimer();
    std::ifstream saved(fs::path(GbkToUtf8(window.Session().EdtSavePath())) / "P12.jpg",
                        std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "jpeg twelve");
    EXPECT_EQ(window.Queue().ListQueue().size(), 0u);
    EXPECT_TRUE(ports.messages.errors.empty());
}

// The rows fit 1000000 / ms with the fraction dropped, with ms below 1 taken as 1. For example,
// 1500 ms gives 666, and 1000001 ms gives 0.
TEST(SpeedTextTest, RateFromTheElapsedTime) {
    struct Case {
        std::int64_t ms;
        const char* text;
    } cases[] = {{0, "1000000 KB/s"}, {1, "1000000 KB/s"}, {2, "500000 KB/s"},
                 {1500, "666 KB/s"},  {2000, "500 KB/s"},  {1000000, "1 KB/s"},
                 {1000001, "0 KB/s"}, {-5, "1000000 KB/s"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpeedText(c.ms), c.text) << c.ms;
    }
}

class SpeedTestTest : public ChangePollingTest {
  protected:
    // Serves a 4096-byte tsspeed.dat for the speed test to fetch.
    SpeedTestTest() { Document("qv/tsspeed.dat", std::string(4096, 'x')); }
    // Runs the speed button's handler inside the guard and returns whether it reached its end.
    bool Click() {
        return state->Guard().Run([this] { state->Servers().SpeedButton4Click(); });
    }
    std::vector<std::string> Labels(const std::array<std::string, 3>& labels) {
        return {GbkToUtf8(labels[0]), GbkToUtf8(labels[1]), GbkToUtf8(labels[2])};
    }
};

TEST_F(SpeedTestTest, TheResultGoesBesideTheSelectedLibraryOnBothTabs) {
    MainWindowState& window = StartWindow();
    MainWindowStateSetUp::ServerIndexOf(window) = 4;  // "网通服务器", "图库2"
    // The fake clock reads 10000 and then 12000 ms. The 2000 ms elapsed give "500 KB/s", shown at
    // the selected library's place, the second of three.
    ports.clock.ticks = {10000, 12000};
    ASSERT_TRUE(Click());
    const std::vector<std::string> second = {"速度未知", "500 KB/s", "速度未知"};
    EXPECT_EQ(Labels(window.Servers().LibrarySpeedCaptions()), second);
    EXPECT_EQ(Labels(window.Servers().SoftwareSpeedCaptions()), second);
    // The speed test's request was the last one the server got.
    EXPECT_EQ(server->Requests().back().path, "qv/tsspeed.dat");

    MainWindowStateSetUp::ServerIndexOf(window) = 0;
    // Equal readings mean 0 ms elapsed and "1000000 KB/s" for the first library. The second label
    // keeps its earlier result.
    ports.clock.ticks = {500, 500};
    ports.clock.readings = 0;
    ASSERT_TRUE(Click());
    const std::vector<std::string> both = {"1000000 KB/s", "500 KB/s", "速度未知"};
    EXPECT_EQ(Labels(window.Servers().LibrarySpeedCaptions()), both);
    EXPECT_EQ(Labels(window.Servers().SoftwareSpeedCaptions()), both);
    EXPECT_EQ(window.ServerIndex(), 0) << "the test never moves the server index";
}

TEST_F(SpeedTestTest, AFailedRequestShowsTheErrorBoxAndKeepsTheLabels) {
    MainWindowState& window = StartWindow();
    struct Case {
        const char* name;
        Fault fault;
    } cases[] = {
        {"not found", Fault().Answer(404, "no")},
        {"server error", Fault().Answer(500)},
        {"dropped connection", Fault().Drop()},
        {"body cut off", Fault().Stall(10, 0)},
    };
    for (const Case& c : cases) {
        // Each row's fault replaces the previous row's on tsspeed.dat.
        server->SetFault("qv/tsspeed.dat", c.fault);
        ports.messages.errors.clear();
        EXPECT_FALSE(Click()) << c.name;
        EXPECT_EQ(ports.messages.errors.size(), 1u) << c.name;
        // On any failure all three labels stay at "速度未知" on both tabs.
        EXPECT_EQ(Labels(window.Servers().LibrarySpeedCaptions()),
                  (std::vector<std::string>{"速度未知", "速度未知", "速度未知"}))
            << c.name;
        EXPECT_EQ(window.Servers().SoftwareSpeedCaptions(), window.Servers().LibrarySpeedCaptions())
            << c.name;
    }
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

TEST_F(ChangePollingTest, OneDesktopNoticeForAPollsArrivalsWhileTheWindowIsInactive) {
    const struct {
        const char* name;
        const char* setting;  // "DesktopNotify", nullptr: not in the file
        bool active;
        std::string changes;
        std::vector<std::string> bodies;
    } cases[] = {
        {"one arrival", nullptr, false, "7,", {"P7  图7"}},
        {"several in one poll",
         "1",
         false,
         "7,9,-10,11,13,",
         {"4 张新图纸\nP7  图7\nP9  图9\nP11  图11\n..."}},
        {"window active", nullptr, true, "7,", {}},
        {"turned off", "0", false, "7,", {}},
        {"nothing announced", nullptr, false, "-7,", {}},
    };
    // The two rows that notify give the body's form. A single arrival is "name  title". Several
    // arrivals give a count of the new ones (four here, since -10 is not one), their first three
    // lines, then "...".
    for (const auto& c : cases) {
        state.reset();
        ports = testing::FakeWindowPorts();
        // The settings file is written before StartWindow, so the window starts with this row's
        // DesktopNotify, or with none.
        fs::create_directories(fs::path(SettingsFile::DefaultPath()).parent_path());
        std::ofstream(SettingsFile::DefaultPath(), std::ios::binary | std::ios::trunc)
            << "[Kestrova]\r\n"
            << (c.setting ? std::string("DesktopNotify=") + c.setting + "\r\n" : "");
        Feed("s", 41, "t0", "0");
        StartWindow();
        // The active flag is set after start-up, so it only affects the poll.
        ports.desktopNotices.active = c.active;
        Feed("s", 42, "t2", c.changes);
        ASSERT_TRUE(Tick()) << c.name;
        std::vector<std::string> bodies;
        for (const auto& [title, body] : ports.desktopNotices.shown) {
            // Every notice carries the same title, "图库最新上传".
            EXPECT_EQ(GbkToUtf8(title), "图库最新上传") << c.name;
            bodies.push_back(GbkToUtf8(body));
        }
        EXPECT_EQ(bodies, c.bodies) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
