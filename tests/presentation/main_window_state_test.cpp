#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/DocumentLimits.h"
#include "core/Texts.h"
#include "net/Fetch.h"
#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

class MainWindowStateTest : public testing::WindowFixture {
  protected:
    MainWindowStateTest() {
        Configuration("建筑|jz|.jpg,机械|jx|.jpg");
        Document("qv/Page0.dat", "0\tA0|甲|2026-12-01,1\tA1|乙|-1\r\n1\r\n");
        Document("qv/Changer0.dat", "s1\r\n7\r\n2026-12-16 06:50\r\n1\r\n");
    }
    void WriteSettings(const std::string& text) {
        fs::create_directories(fs::path(SettingsFile::DefaultPath()).parent_path());
        std::ofstream(SettingsFile::DefaultPath(), std::ios::binary) << text;
    }
    std::string SavedValue(const char* name) {
        SettingsFile file(SettingsFile::DefaultPath());
        file.Load();
        return file.Read(name);
    }
    std::string Desktop() { return (home.root() / "Desktop").string(); }
};

TEST_F(MainWindowStateTest, StartUpSetsCaptionsAndStartsThePoll) {
    MainWindowState& window = StartWindow();
    EXPECT_TRUE(ports.messages.errors.empty());
    EXPECT_EQ(GbkToUtf8(window.Caption), "图库Kestrova欢迎您的光临");
    EXPECT_EQ(GbkToUtf8(window.LblNewsCaption), "图库最新上传");
    EXPECT_TRUE(ports.timer1.enabled);
    EXPECT_FALSE(ports.timerDownQueue.enabled);
    EXPECT_FALSE(ports.timerRefreshLimit.enabled);
    EXPECT_TRUE(ports.timerCounter.enabled);
    EXPECT_EQ(window.HoverCol, -1);
    EXPECT_EQ(window.TopListSortColumn, 1);
    EXPECT_TRUE(window.ChkPlaySnd.checked);
    EXPECT_FALSE(window.ChkSelf.visible);
    EXPECT_EQ(window.ActiveTab, MainWindowState::LibraryTab);
    EXPECT_EQ(GbkToUtf8(window.StatusPanels[0]), "最后更新: 2026-12-16 06:50");
    EXPECT_EQ(window.SGMain.Cell(1, 0), Utf8ToGbk("1\tA1|乙|-1"));
    EXPECT_EQ(window.TopList.size(), 1u);
    EXPECT_TRUE(window.CategoryButtons[0].red && window.CategoryButtons[0].down);
}

TEST_F(MainWindowStateTest, NoServerAnsweringEndsTheProgramAfterSixAttempts) {
    server->SetFault("qv/config.xml", Fault().Drop());
    MainWindowState& window = StartWindow();
    EXPECT_EQ(server->Requests().size(), 6u);
    ASSERT_EQ(ports.messages.messages.size(), 1u);
    EXPECT_EQ(ports.messages.messages[0], texts::kNoServerMessage);
    EXPECT_TRUE(ports.lifetime.ending);
    EXPECT_FALSE(ports.timer1.enabled) << "no start-up step runs after the end";
    EXPECT_TRUE(ports.messages.errors.empty());
    EXPECT_FALSE(ports.cursor.busy);
    EXPECT_EQ(window.ServerIndex, 5);
    EXPECT_FALSE(fs::exists(SettingsFile::DefaultPath())) << "nothing is saved on this path";
}

TEST_F(MainWindowStateTest, DocumentsOverTheirBoundsAreRefusedWithTheErrorBox) {
    struct Case {
        const char* name;
        const char* path;
        std::size_t limit;
    } cases[] = {
        {"configuration", "qv/config.xml", kConfigurationByteLimit},
        {"category page", "qv/Page0.dat", kPageByteLimit},
        {"change feed", "qv/Changer0.dat", kFeedByteLimit},
    };
    for (const Case& c : cases) {
        state.reset();
        ports.messages.errors.clear();
        server->ClearRequests();
        server->SetFault(c.path, Fault().Answer(200, std::string(c.limit + 1, '1')));
        StartWindow();
        ASSERT_FALSE(ports.messages.errors.empty()) << c.name;
        EXPECT_EQ(ports.messages.errors[0],
                  DocumentTooLargeText(table->At(0) + "/" + c.path, c.limit))
            << c.name;
        int requests = 0;
        for (const RequestRecord& r : server->Requests()) {
            requests += r.path == c.path;
        }
        EXPECT_EQ(requests, 1) << c.name << ": no other server is tried";
        EXPECT_EQ(state->ServerIndex, 0) << c.name;
        EXPECT_FALSE(ports.lifetime.ending) << c.name;
        server->ClearFaults();
    }
}

TEST_F(MainWindowStateTest, SettingsFallBackToTheDesktop) {
    fs::create_directories(home.root() / "pictures");
    const std::string kept = (home.root() / "pictures").string();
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
        EXPECT_TRUE(fs::is_directory(c.expectedSavePath)) << c.name << ": saves can land there";
    }
}

TEST_F(MainWindowStateTest, CloseWritesTheReplacementFolderAndAnEmptyUser) {
    WriteSettings("[Kestrova]\nLastSavepath=/no/such/folder\nLastUsername=li\nOther=kept\n");
    MainWindowState& window = StartWindow();
    EXPECT_EQ(window.ZoneUser, "li");
    window.ZoneUser.clear();  // the zone user logged out
    window.FormClose();
    EXPECT_EQ(SavedValue("LastSavepath"), Utf8ToGbk(Desktop()));
    EXPECT_EQ(SavedValue("LastUsername"), "");
    EXPECT_EQ(SavedValue("Other"), "kept");
}

TEST_F(MainWindowStateTest, CloseStopsARunningQueueWorkerWithoutWaiting) {
    MainWindowState& window = StartWindow();
    ports.worker.running = true;
    window.FormClose();
    EXPECT_EQ(ports.worker.stops, 1);
}

TEST_F(MainWindowStateTest, ShowingTheWindowWritesTheLastUpdateOfCategoryZero) {
    MainWindowState& window = StartWindow();
    window.catalogue.FeedTime[0] = "2026-12-16 07:00";
    window.FormShow();
    EXPECT_EQ(GbkToUtf8(window.StatusPanels[0]), "最后更新: 2026-12-16 07:00");
}

TEST_F(MainWindowStateTest, WheelGoesToTheZoneGridOnlyWhenItIsVisible) {
    MainWindowState& window = Window();
    EXPECT_EQ(window.FormMouseWheelDown(), MainWindowState::WheelTarget::PictureGrid);
    window.zoneGridVisible = true;
    EXPECT_EQ(window.FormMouseWheelDown(), MainWindowState::WheelTarget::ZoneGrid);
}

}  // namespace
}  // namespace kestrova
