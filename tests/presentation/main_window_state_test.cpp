/*
 * Tests of MainWindowState start-up and close, run against a fake server and fake window ports
 * from WindowFixture. The fixture serves two categories, a page and a feed for category 0;
 * StartWindow runs the whole start-up, and cases reset state and reassign ports to start again.
 * The tests cover server failover and giving up after six attempts, documents over their byte
 * bounds, a close arriving mid-transfer, and start-up steps left out after a failure. They also
 * cover settings fallbacks, removal of leftover temporaries, what close saves and reports, and the
 * option boxes, the session panel and mouse-wheel routing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/DocumentLimits.h"
#include "core/Texts.h"
#include "net/Fetch.h"
#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "tests/support/MainWindowStateSetUp.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

class MainWindowStateTest : public testing::WindowFixture {
  protected:
    MainWindowStateTest() {
        Configuration("建筑|jz|.jpg,机械|jx|.jpg");
        // Entries 0 and 1 with "1" as the recent list, so TopList holds one row and grid cell (1,
        // 0) shows entry 1.
        Document("qv/Page0.dat", "0\tA0|甲|2026-12-01,1\tA1|乙|-1\r\n1\r\n");
        // The feed's second line is the serial 7 and its third the time shown as the last update.
        Document("qv/Changer0.dat", "s1\r\n7\r\n2026-12-16 06:50\r\n1\r\n");
    }
    void WriteSettings(const std::string& text) {
        fs::create_directories(fs::path(SettingsFile::DefaultPath()).parent_path());
        // Written in binary so the file holds exactly the given bytes, including NULs and control
        // bytes.
        std::ofstream(SettingsFile::DefaultPath(), std::ios::binary) << text;
    }
    std::string SavedValue(const char* name) {
        SettingsFile file(SettingsFile::DefaultPath());
        // Read before Load would see nothing, so each lookup opens and loads the file anew.
        file.Load();
        return file.Read(name);
    }
    // The save-folder fallback, used whenever the remembered folder cannot be taken.
    std::string Desktop() { return (home.root() / "Desktop").string(); }
};

TEST_F(MainWindowStateTest, StartUpSetsCaptionsAndStartsThePoll) {
    MainWindowState& window = StartWindow();
    EXPECT_TRUE(ports.messages.errors.empty());
    EXPECT_EQ(GbkToUtf8(window.Frame().Caption()), "图库Kestrova欢迎您的光临");
    EXPECT_EQ(GbkToUtf8(window.Frame().LblNewsCaption()), "图库最新上传");
    EXPECT_TRUE(ports.timer1.enabled);
    EXPECT_FALSE(ports.timerDownQueue.enabled);
    EXPECT_FALSE(ports.timerRefreshLimit.enabled);
    EXPECT_TRUE(ports.timerCounter.enabled);
    EXPECT_EQ(window.PictureGrid().HoverCol(), -1);
    EXPECT_EQ(window.LatestUploads().TopListSortColumn(), 1);
    EXPECT_TRUE(window.Options().PlaySound());
    EXPECT_FALSE(window.Zone().ZoneMode());
    EXPECT_EQ(window.Frame().ActiveTab(), WindowFramePanel::LibraryTab);
    EXPECT_EQ(GbkToUtf8(window.Frame().StatusPanel(0)), "最后更新: 2026-12-16 06:50");
    EXPECT_EQ(window.PictureGrid().SGMain().Cell(1, 0), Utf8ToGbk("1\tA1|乙|-1"));
    EXPECT_EQ(window.LatestUploads().TopList().size(), 1u);
    EXPECT_TRUE(window.CategoryBar().CategoryButtons()[0].red &&
                window.CategoryBar().CategoryButtons()[0].down);
}

TEST_F(MainWindowStateTest, NoServerAnsweringEndsTheProgramAfterSixAttempts) {
    // Drop makes every request for the configuration fail.
    server->SetFault("qv/config.xml", Fault().Drop());
    MainWindowState& window = StartWindow();
    // Six attempts end on server index 5, then the no-server message and the end of the program,
    // with nothing saved.
    EXPECT_EQ(server->Requests().size(), 6u);
    ASSERT_EQ(ports.messages.messages.size(), 1u);
    EXPECT_EQ(ports.messages.messages[0], texts::kNoServerMessage);
    EXPECT_TRUE(ports.lifetime.ending);
    EXPECT_FALSE(ports.timer1.enabled) << "no start-up step runs after the end";
    EXPECT_TRUE(ports.messages.errors.empty());
    EXPECT_FALSE(ports.cursor.busy);
    EXPECT_EQ(window.ServerIndex(), 5);
    EXPECT_FALSE(fs::exists(SettingsFile::DefaultPath())) << "nothing is saved on this path";
}

// What the window's transport does when a close arrives during the given request: the
// transfer is cancelled and abandoned.
class ClosingDuringRequest : public HttpTransport {
  public:
    // Requests are counted across every client this transport makes, so the count follows the
    // order of requests at start-up.
    ClosingDuringRequest(HttpTransport& inner, int request) : inner_(inner), closeAt_(request) {}
    std::function<void()> onClose;
    // Each client wraps one from the inner transport and forwards a request until the count
    // reaches the close point.
    std::unique_ptr<HttpClient> NewClient() override {
        struct Client : HttpClient {
            ClosingDuringRequest& owner;
            std::unique_ptr<HttpClient> inner;
            Client(ClosingDuringRequest& o, std::unique_ptr<HttpClient> i)
                : owner(o), inner(std::move(i)) {}
            HttpResponse Get(const HttpRequest& request) override {
                // From the closeAt_-th request on, every request closes and is abandoned, not only
                // the first.
                if (++owner.requests_ >= owner.closeAt_) {
                    // The close is announced before the throw, so the window already knows it is
                    // closing when the transfer ends.
                    owner.onClose();
                    throw TransferAbandoned();
                }
                return inner->Get(request);
            }
        };
        return std::make_unique<Client>(*this, inner_.NewClient());
    }

  private:
    HttpTransport& inner_;
    int closeAt_;
    int requests_ = 0;
};

TEST_F(MainWindowStateTest, ACloseDuringAStartUpTransferEndsTheStartUpThere) {
    // The configuration is request 1 and goes through; the first page, request 2, meets the close.
    ClosingDuringRequest closing(transport, 2);  // the configuration, then the first page
    transportInUse = &closing;
    closing.onClose = [&] { state->Guard().CloseRequested(); };
    MainWindowState& window = StartWindow();
    EXPECT_EQ(window.CatalogueState().CategoryCount(), 2u) << "the configuration was read";
    // No category buttons and no poll: start-up stops at the abandoned step without a box.
    EXPECT_EQ(window.CategoryBar().CategoryButtons().size(), 0u)
        << "no step after the abandoned one";
    EXPECT_FALSE(ports.timer1.enabled);
    EXPECT_TRUE(ports.messages.errors.empty());
    EXPECT_TRUE(ports.messages.messages.empty());
}

// A document over its bound: the configuration and the feed, read with failover, are failed
// fetches like any other (an oversized configuration on the first server and a good one on the
// second starts the program on the second); the page, read from one server, is refused with
// the error box.
TEST_F(MainWindowStateTest, DocumentsOverTheirBoundsFailLikeAnyFailedFetch) {
    struct Case {
        const char* name;
        const char* path;
        std::size_t limit;
        std::int32_t serverIndex;
        std::vector<std::string> messages;
        bool errorBox;
    } cases[] = {
        {"configuration", "qv/config.xml", kConfigurationByteLimit, 1, {}, false},
        {"change feed", "qv/Changer0.dat", kFeedByteLimit, 1, {AttemptFailedMessage(0)}, false},
        {"category page", "qv/Page0.dat", kPageByteLimit, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.reset();
        ports = testing::FakeWindowPorts();
        server->ClearRequests();
        server->SetFault(c.path, Fault().Answer(200, std::string(c.limit + 1, '1')).Times(1));

        StartWindow();

        EXPECT_EQ(state->ServerIndex(), c.serverIndex);
        EXPECT_EQ(ports.messages.messages, c.messages);
        if (c.errorBox) {
            EXPECT_EQ(ports.messages.errors, std::vector<std::string>{DocumentTooLargeText(
                                                 table->At(0) + "/" + c.path, c.limit)});
        } else {
            EXPECT_TRUE(ports.messages.errors.empty());
            EXPECT_EQ(state->CatalogueState().CategoryCount(), 2u);
            EXPECT_EQ(state->CatalogueState().FeedSerial[0], 7) << "the second server's feed";
        }
        int requests = 0;
        for (const RequestRecord& r : server->Requests()) {
            requests += r.path == c.path;
        }
        // One request for the spoiled path per server tried: one on server 0, two when failover
        // reached server 1.
        EXPECT_EQ(requests, c.serverIndex + 1);
        EXPECT_FALSE(ports.lifetime.ending);
        // After the page's error box the poll stays off; in the failover cases it runs.
        EXPECT_EQ(ports.timer1.enabled, !c.errorBox) << "no poll of a category not loaded";
        server->ClearFaults();
    }
}

TEST_F(MainWindowStateTest, AConfigurationOfThousandsOfCategoriesIsRead) {
    constexpr int kCategories = 5000;
    std::string entries;
    for (int i = 0; i < kCategories; ++i) {
        // 5000 entries of the form name|dir|.jpg; the last folder is "jz4999".
        entries += (i ? "," : "") + std::string("建筑类别") + std::to_string(i) + "|jz" +
                   std::to_string(i) + "|.jpg";
    }
    Configuration(entries);
    MainWindowState& window = StartWindow();
    EXPECT_TRUE(ports.messages.messages.empty());
    EXPECT_TRUE(ports.messages.errors.empty());
    ASSERT_EQ(window.CatalogueState().CategoryCount(), static_cast<std::size_t>(kCategories));
    // One button per category plus one for the zone.
    EXPECT_EQ(window.CategoryBar().CategoryButtons().size(), kCategories + 1u) << "and the zone's";
    EXPECT_EQ(window.CatalogueState().CategoryDir[kCategories - 1], "jz4999");
    EXPECT_TRUE(ports.timer1.enabled);
}

TEST_F(MainWindowStateTest, AConfigurationOversizedOnEveryServerEndsTheProgram) {
    // Without Times the fault holds for every attempt, so each of the six servers answers
    // oversized.
    server->SetFault("qv/config.xml",
                     Fault().Answer(200, std::string(kConfigurationByteLimit + 1, '1')));
    StartWindow();
    EXPECT_EQ(server->Requests().size(), 6u);
    EXPECT_EQ(ports.messages.messages,
              std::vector<std::string>{std::string(texts::kNoServerMessage)});
    EXPECT_TRUE(ports.messages.errors.empty());
    EXPECT_TRUE(ports.lifetime.ending);
    EXPECT_FALSE(ports.timer1.enabled) << "no start-up step runs after the end";
}

// A start-up step that ends with the error box leaves out the later steps that would work on
// what it did not read: without the configuration there is no category to load, show or poll;
// without category 0's documents no grid, pager or poll. Steps that need neither still run.
TEST_F(MainWindowStateTest, AFailedStartUpStepLeavesOutTheStepsThatNeedWhatItRead) {
    struct Case {
        const char* name;
        const char* path;
        const char* document;
        bool pageRequested;
        std::size_t categoryButtons;
    } cases[] = {
        {"a configuration without its second line", "qv/config.xml", "建筑|jz|.jpg\r\n", false, 0},
        {"a feed without its change line", "qv/Changer0.dat", "s1\r\n7\r\nt\r\n", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.reset();
        ports = testing::FakeWindowPorts();
        server->ClearRequests();
        server->SetFault(c.path, Fault().Answer(200, Utf8ToGbk(c.document)));

        MainWindowState& window = StartWindow();

        EXPECT_EQ(ports.messages.errors.size(), 1u) << "one box, for the step that failed";
        bool pageRequested = false;
        for (const RequestRecord& r : server->Requests()) {
            pageRequested |= r.path == "qv/Page0.dat";
        }
        EXPECT_EQ(pageRequested, c.pageRequested);
        EXPECT_FALSE(ports.timer1.enabled) << "no poll of a feed that was not read";
        EXPECT_EQ(window.CategoryBar().CategoryButtons().size(), c.categoryButtons);
        // Cell (0, 0) stays empty, so no grid was filled in either case.
        EXPECT_EQ(window.PictureGrid().SGMain().Cell(0, 0), "") << "no grid filled";
        EXPECT_EQ(GbkToUtf8(window.Frame().Caption()), "图库Kestrova欢迎您的光临");
        // The web pages still open, since they need no catalogue.
        EXPECT_FALSE(ports.webBrowsers.calls.empty()) << "the web pages need no catalogue";
        EXPECT_FALSE(ports.lifetime.ending);
        server->ClearFaults();
    }
}

TEST_F(MainWindowStateTest, SettingsFallBackToTheDesktop) {
    fs::create_directories(home.root() / "pictures");
    const std::string kept = (home.root() / "pictures").string();
    // Folders that exist, but whose names the program must not take as a save folder.
    fs::create_directories(home.root() / "pictures" / "line\nbreak");
    // The same existing folder written relative to the working directory, which must still fall
    // back.
    const std::string relative = fs::relative(kept).string();
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nothing: no settings file at all
        std::string expectedSavePath;
        std::string expectedUser;
    } cases[] = {
        {"no file", std::nullopt, Desktop(), ""},
        {"no LastSavepath", "[Kestrova]\nLastUsername=li\n", Desktop(), "li"},
        {"deleted folder", "[Kestrova]\nLastSavepath=" + kept + "/gone\n", Desktop(), ""},
        {"existing folder", "[Kestrova]\nLastSavepath=" + kept + "\n", kept, ""},
        {"garbage", std::string("\x00\xff\xfe[Kest\nrova]==\n\x01", 17), Desktop(), ""},
        {"relative path", "[Kestrova]\nLastSavepath=" + relative + "\n", Desktop(), ""},
        {"NUL byte", "[Kestrova]\nLastSavepath=" + kept + "\\0/elsewhere\n", Desktop(), ""},
        {"control byte", "[Kestrova]\nLastSavepath=" + kept + "/line\\nbreak\n", Desktop(), ""},
    };
    for (const Case& c : cases) {
        fs::remove(SettingsFile::DefaultPath());
        if (c.file) {
            WriteSettings(*c.file);
        }
        SettingsFile file(SettingsFile::DefaultPath());
        const SessionSettings loaded = LoadSessionSettings(file);
        EXPECT_EQ(GbkToUtf8(loaded.savePath), c.expectedSavePath) << c.name;
        EXPECT_EQ(loaded.zoneUser, c.expectedUser) << c.name;
        // Every expected path is a real folder, so a save never falls back to a missing one.
        EXPECT_TRUE(fs::is_directory(c.expectedSavePath)) << c.name << ": saves can land there";
    }
}

// A temporary left by a killed program goes at the next start from every folder the program
// writes (a download's, a zone save's, a picture opened from the cache, the settings); a
// look-alike stays.
TEST_F(MainWindowStateTest, StartUpRemovesLeftoverTemporariesFromEveryFolderItWrites) {
    const fs::path save = home.root() / "pictures";
    fs::create_directories(save);
    WriteSettings("[Kestrova]\nLastSavepath=" + save.string() + "\n");
    // The save folder, the zone store's folder, the picture cache and the settings folder: each
    // gets a leftover and a look-alike.
    const fs::path folders[] = {
        save,
        fs::path(ports.zoneStore.path()).parent_path(),
        home.root() / ".cache" / "kestrova",
        fs::path(SettingsFile::DefaultPath()).parent_path(),
    };
    for (const fs::path& folder : folders) {
        fs::create_directories(folder);
        // Only names ending in .kestrova-part count as leftovers; the same name without the suffix
        // is a user's file.
        std::ofstream(folder / ".X1.png.q7Rt2z.kestrova-part") << "partial";
        std::ofstream(folder / ".X1.png.q7Rt2z") << "a user's file";
    }
    // The remembered save folder exists, so it is kept, and its leftover must go as well.
    EXPECT_EQ(StartWindow().Session().EdtSavePath(), Utf8ToGbk(save.string()));
    for (const fs::path& folder : folders) {
        const std::vector<std::string> entries = testing::FolderEntries(folder.string());
        EXPECT_EQ(std::count(entries.begin(), entries.end(), ".X1.png.q7Rt2z.kestrova-part"), 0)
            << folder;
        EXPECT_EQ(std::count(entries.begin(), entries.end(), ".X1.png.q7Rt2z"), 1) << folder;
    }
}

TEST_F(MainWindowStateTest, CloseWritesTheReplacementFolderAndAnEmptyUser) {
    // The remembered folder does not exist and Other is a key the window does not use.
    WriteSettings("[Kestrova]\nLastSavepath=/no/such/folder\nLastUsername=li\nOther=kept\n");
    MainWindowState& window = StartWindow();
    EXPECT_EQ(window.Session().ZoneUser(), "li");
    window.Session().ZoneUserChanged("");  // the zone user logged out
    window.FormClose();
    // The Desktop that replaced the missing folder is saved, and Other survives the rewrite.
    EXPECT_EQ(SavedValue("LastSavepath"), Utf8ToGbk(Desktop()));
    EXPECT_EQ(SavedValue("LastUsername"), "");
    EXPECT_EQ(SavedValue("Other"), "kept");
}

// Hosts given once on the command line stay in use at the next start without options.
TEST_F(MainWindowStateTest, CommandLineHostsAreRememberedAtClose) {
    struct Case {
        const char* name;
        CommandLine options;
        std::string nextTelecom;
        std::string nextNetcom;
    } cases[] = {
        {"both given", {"t.example:8080", "n.example", ""}, "t.example:8080", "n.example"},
        {"one given", {"", "n.example:81", ""}, "saved-t.example", "n.example:81"},
        {"none given", {}, "saved-t.example", "saved-n.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings("[Kestrova]\nTelecomHost=saved-t.example\nNetcomHost=saved-n.example\n");
        state.reset();
        // A fresh SettingsFile is opened on the file just written, so the hosts read are these.
        settings = SettingsFile(SettingsFile::DefaultPath());
        ChooseSessionHosts(settings, c.options);  // as the program does before start-up
        // The window must be told the given hosts before start-up so close can write them.
        Window().RememberCommandLineHosts(c.options);
        StartWindow().FormClose();

        SettingsFile nextRun(SettingsFile::DefaultPath());
        // A new file object with no options reads only what close saved.
        const HostChoice next = ChooseSessionHosts(nextRun, CommandLine{});
        EXPECT_EQ(next.telecom, c.nextTelecom);
        EXPECT_EQ(next.netcom, c.nextNetcom);
    }
}

TEST_F(MainWindowStateTest, CloseReportsSettingsItCouldNotSaveOnlyWhenSavingFails) {
    for (const bool blocked : {false, true}) {
        // remove_all because the blocked case leaves a folder where the file belongs.
        fs::remove_all(SettingsFile::DefaultPath());
        ports.messages.messages.clear();
        ports.worker.stops = 0;
        state.reset();
        MainWindowState& window = StartWindow();
        if (blocked) {
            // A folder where the file belongs: the replacement cannot be renamed over it.
            fs::create_directories(SettingsFile::DefaultPath());
        }
        ports.worker.running = true;
        window.FormClose();
        // The worker is stopped once whether or not the save succeeds.
        EXPECT_EQ(ports.worker.stops, 1) << "the worker stops either way";
        const std::vector<std::string> expected =
            blocked ? std::vector<std::string>{std::string(texts::kSettingsNotSaved)}
                    : std::vector<std::string>{};
        // The not-saved message appears only in the blocked case, never on a successful save.
        EXPECT_EQ(ports.messages.messages, expected) << "blocked " << blocked;
    }
}

TEST_F(MainWindowStateTest, TheSessionPanelCountsWhatChangesItsBox) {
    SessionPanel& session = Window().Session();
    // Changes counts each redraw of the box; the test only needs it to move, not by how much.
    unsigned before = session.Changes();
    session.StartUp();
    EXPECT_NE(session.Changes(), before);
    // With no settings file, StartUp falls back to the Desktop.
    EXPECT_EQ(GbkToUtf8(session.EdtSavePath()), Desktop());
    before = session.Changes();
    session.ZoneUserChanged("li");
    EXPECT_NE(session.Changes(), before);
    EXPECT_EQ(session.ZoneUser(), "li");
}

TEST_F(MainWindowStateTest, CloseStopsARunningQueueWorkerWithoutWaiting) {
    MainWindowState& window = StartWindow();
    ports.worker.running = true;
    window.FormClose();
    EXPECT_EQ(ports.worker.stops, 1);
}

TEST_F(MainWindowStateTest, ShowingTheWindowWritesTheLastUpdateOfCategoryZero) {
    MainWindowState& window = StartWindow();
    // CatalogueOf gives write access to the catalogue, so a newer feed time can be set without a
    // poll.
    MainWindowStateSetUp::CatalogueOf(window).FeedTime[0] = "2026-12-16 07:00";
    // Showing the window rewrites the status panel from category 0's feed time.
    window.FormShow();
    EXPECT_EQ(GbkToUtf8(window.Frame().StatusPanel(0)), "最后更新: 2026-12-16 07:00");
}

TEST_F(MainWindowStateTest, EachCheckBoxHandlerTicksItsOwnBox) {
    MainWindowState& window = Window();
    OptionBoxesPanel& options = window.Options();
    using Box = bool (OptionBoxesPanel::*)() const;
    const struct {
        const char* name;
        void (OptionBoxesPanel::*handler)(bool);
        Box box;
    } cases[] = {
        {"ChkChinese", &OptionBoxesPanel::ChkChineseClick, &OptionBoxesPanel::ChineseName},
        {"ChkPlaySnd", &OptionBoxesPanel::ChkPlaySndClick, &OptionBoxesPanel::PlaySound},
    };
    for (const auto& c : cases) {
        for (const bool checked : {true, false}) {
            // Each box's value is recorded before the click, so only the clicked box may change.
            std::vector<bool> before;
            for (const auto& other : cases) {
                before.push_back((options.*other.box)());
            }
            const unsigned changes = options.Changes();
            (options.*c.handler)(checked);
            EXPECT_NE(options.Changes(), changes) << c.name << " is redrawn";
            // Each box read through a plain local: GCC 12 under -fsanitize=undefined reads
            // cases[0].box for every i when the member pointer is indexed inside EXPECT_EQ.
            for (std::size_t i = 0; i < std::size(cases); ++i) {
                const Box box = cases[i].box;
                // The clicked box must show the new value, every other box its recorded one.
                const bool expected = box == c.box ? checked : bool(before[i]);
                EXPECT_EQ((options.*box)(), expected) << c.name << " " << checked;
            }
        }
    }
}

TEST_F(MainWindowStateTest, WheelGoesToTheZoneGridOnlyWhenItIsVisible) {
    MainWindowState& window = StartWindow();
    // With the zone's editing grid hidden, the wheel goes to the picture grid.
    EXPECT_EQ(window.FormMouseWheelDown(), MainWindowState::WheelTarget::PictureGrid);
    window.Zone().ShowEditingGrid();
    EXPECT_EQ(window.FormMouseWheelDown(), MainWindowState::WheelTarget::ZoneGrid);
}

}  // namespace
}  // namespace kestrova
