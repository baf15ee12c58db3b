#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "net/CurlTransport.h"
#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "presentation/Texts.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempHome.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// The window's state with fake ports in a home folder of its own.
class MainWindowStateTest : public ::testing::Test {
  protected:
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
    MainWindowState& StartWindow() {
        state = std::make_unique<MainWindowState>(
            MainWindowPorts{messages, lifetime, transport, sound, worker, *settings, timer1,
                            timerDownQueue, timerRefreshLimit, timerCounter},
            table);
        state->StartUp();
        return *state;
    }

    testing::TempHome home;
    std::unique_ptr<SettingsFile> settings =
        std::make_unique<SettingsFile>(SettingsFile::DefaultPath());
    testing::FakeMessages messages;
    testing::FakeLifetime lifetime;
    CurlTransport transport;
    testing::FakeSound sound;
    testing::FakeQueueWorker worker;
    testing::FakeTimer timer1{5000}, timerDownQueue{100}, timerRefreshLimit{15000},
        timerCounter{900000, true};
    ServerTable table{"127.0.0.1:9", "127.0.0.1:9"};
    std::unique_ptr<MainWindowState> state;
};

TEST_F(MainWindowStateTest, StartUpSetsCaptionsAndStartsThePoll) {
    MainWindowState& window = StartWindow();
    EXPECT_EQ(GbkToUtf8(window.Caption), "图库Kestrova欢迎您的光临");
    EXPECT_EQ(GbkToUtf8(window.LblNewsCaption), "图库最新上传");
    EXPECT_TRUE(timer1.enabled);
    EXPECT_FALSE(timerDownQueue.enabled);
    EXPECT_FALSE(timerRefreshLimit.enabled);
    EXPECT_TRUE(timerCounter.enabled);
    EXPECT_EQ(window.HoverCol, -1);
    EXPECT_EQ(window.TopListSortColumn, 1);
    EXPECT_TRUE(window.ChkPlaySnd.checked);
    EXPECT_FALSE(window.ChkSelf.visible);
    EXPECT_EQ(window.ActiveTab, MainWindowState::LibraryTab);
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
        settings = std::make_unique<SettingsFile>(SettingsFile::DefaultPath());
        MainWindowState& window = StartWindow();
        EXPECT_EQ(GbkToUtf8(window.EdtSavePath), c.expectedSavePath) << c.name;
        EXPECT_EQ(window.ZoneUser, c.expectedUser) << c.name;
        EXPECT_TRUE(messages.errors.empty()) << c.name;
    }
}

TEST_F(MainWindowStateTest, CloseWritesTheReplacementFolderAndAnEmptyUser) {
    WriteSettings("[Kestrova]\nLastSavepath=/no/such/folder\nLastUsername=li\nOther=kept\n");
    MainWindowState& window = StartWindow();
    window.ZoneUser.clear();  // the zone user logged out
    window.FormClose();
    EXPECT_EQ(SavedValue("LastSavepath"), Utf8ToGbk(Desktop()));
    EXPECT_EQ(SavedValue("LastUsername"), "");
    EXPECT_EQ(SavedValue("Other"), "kept");
}

TEST_F(MainWindowStateTest, CloseStopsARunningQueueWorkerWithoutWaiting) {
    MainWindowState& window = StartWindow();
    worker.running = true;
    window.FormClose();
    EXPECT_EQ(worker.stops, 1);
}

TEST_F(MainWindowStateTest, ShowingTheWindowWritesTheLastUpdateOfCategoryZero) {
    MainWindowState& window = StartWindow();
    window.catalogue.SetCategories(TextList::from({"a|b|.jpg", "c|d|.jpg"}));
    window.catalogue.FeedTime[0] = "2026-12-16 06:50";
    window.FormShow();
    EXPECT_EQ(GbkToUtf8(window.StatusPanels[0]), "最后更新: 2026-12-16 06:50");
}

TEST_F(MainWindowStateTest, WheelGoesToTheZoneGridOnlyWhenItIsVisible) {
    MainWindowState& window = StartWindow();
    EXPECT_EQ(window.FormMouseWheelDown(), MainWindowState::WheelTarget::PictureGrid);
    window.zoneGridVisible = true;
    EXPECT_EQ(window.FormMouseWheelDown(), MainWindowState::WheelTarget::ZoneGrid);
}

}  // namespace
}  // namespace kestrova
