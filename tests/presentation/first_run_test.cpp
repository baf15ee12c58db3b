/*
 * Tests of TellWhenNoHostIsConfigured, the first-run check that shows one message box when neither
 * the telecom nor the netcom host is known. The fixture writes the settings text under the
 * temporary home, opens a SettingsFile on that path and calls the check with fake messages. The
 * tests then read the boxes the fakes collected, converting them from GBK to UTF-8 before
 * searching. They cover three things: which settings and options count as a configured host, what
 * the box names, and how a settings file that exists but cannot be read is reported and left
 * unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "presentation/FirstRun.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/TemporaryHome.h"

namespace kestrova {
namespace {

class FirstRunTest : public ::testing::Test {
  protected:
    // Settings text as the file holds it (UTF-8); nullptr: no settings file at all.
    bool Tell(const char* settingsText, const CommandLine& options) {
        // The default path follows the configuration folder set in the home environment, as the
        // second test shows by moving XDG_CONFIG_HOME.
        const std::string path = SettingsFile::DefaultPath();
        // With nullptr nothing is written, so a file left by an earlier case would still be read;
        // the table test removes it before each case.
        if (settingsText) {
            testing::WriteWholeFile(path, settingsText);
        }
        SettingsFile file(path);
        // The result is whether the user was told; any box lands in messages and stays there until
        // the caller clears it.
        return TellWhenNoHostIsConfigured(file, options, messages);
    }

    testing::TemporaryHome home;
    testing::FakeMessages messages;
};

TEST_F(FirstRunTest, OneBoxOnlyWhenNeitherNetworkHasAHost) {
    struct Case {
        const char* name;
        const char* settings;
        CommandLine options;
        bool told;
    } cases[] = {
        {"no settings file, no option", nullptr, {}, true},
        {"settings without hosts", "[Kestrova]\nLastSavepath=/tmp\n", {}, true},
        {"remembered hosts that are not hosts",
         "[Kestrova]\nTelecomHost=a b\nNetcomHost=x/y\n",
         {},
         true},
        {"hosts in another section", "[Other]\nTelecomHost=t.example\n", {}, true},
        {"telecom host given", nullptr, {.telecomHost = "t.example"}, false},
        {"netcom host given", nullptr, {.netcomHost = "127.0.0.1:8080"}, false},
        {"telecom host remembered", "[Kestrova]\nTelecomHost=t.example:81\n", {}, false},
        {"netcom host remembered", "[Kestrova]\nNetcomHost=n.example\n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the count below holds only this case's box.
        messages.messages.clear();
        std::filesystem::remove(SettingsFile::DefaultPath());
        EXPECT_EQ(Tell(c.settings, c.options), c.told);
        // Told means exactly one box and never an error box; values such as "a b" or "x/y", or
        // hosts outside the [Kestrova] section, still count as no host.
        EXPECT_EQ(messages.messages.size(), c.told ? 1u : 0u);
        EXPECT_TRUE(messages.errors.empty());
    }
}

TEST_F(FirstRunTest, TheBoxNamesBothOptionsAndTheSettingsFile) {
    // A configuration folder outside GBK's ASCII part must still read right in the GBK box.
    home.Set("XDG_CONFIG_HOME", home.path() + "/配置");
    ASSERT_TRUE(Tell(nullptr, {}));
    ASSERT_EQ(messages.messages.size(), 1u);
    // The box is GBK; it is turned back to UTF-8 so the non-ASCII folder name can be found, which
    // fails if the path did not survive the round trip.
    const std::string shown = GbkToUtf8(messages.messages[0]);
    for (const std::string& named : {std::string("--telecom-host"), std::string("--netcom-host"),
                                     home.path() + "/配置/Kestrova/Kestrova.ini",
                                     std::string("TelecomHost="), std::string("NetcomHost=")}) {
        EXPECT_NE(shown.find(named), std::string::npos) << named << "\n" << shown;
    }
}

// A settings file that is there but cannot be read is said to be so, with its path and why,
// not taken for a first run that tells the user to write into it; it stays as it was.
TEST_F(FirstRunTest, AnUnreadableSettingsFileIsReportedAsSuchAndLeftAlone) {
    const std::string path = SettingsFile::DefaultPath();
    // The header alone already names a host, and the '#' padding pushes the file past kMaxFileSize
    // by the header's length, so the file is refused for its size and not for its content.
    const std::string big =
        "[Kestrova]\nTelecomHost=t.example\n" + std::string(SettingsFile::kMaxFileSize, '#');
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"over 1 MB", [&] { testing::WriteWholeFile(path, big); }, "文件大于 1 MB"},
        {"a folder", [&] { std::filesystem::create_directories(path); }, "那里是一个文件夹"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        // remove_all rather than remove, because the folder case leaves a directory at the path.
        std::filesystem::remove_all(path);
        c.make();
        SettingsFile file(path);
        // True even though the oversized file names a host: an unreadable file tells the user,
        // with the unread reason instead of first-run advice.
        ASSERT_TRUE(TellWhenNoHostIsConfigured(file, {}, messages));
        ASSERT_EQ(messages.messages.size(), 1u);
        const std::string shown = GbkToUtf8(messages.messages[0]);
        EXPECT_NE(shown.find("无法读取设置文件"), std::string::npos) << shown;
        EXPECT_NE(shown.find(path), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
        EXPECT_EQ(shown.find("TelecomHost="), std::string::npos) << "not told to write it\n"
                                                                 << shown;
        EXPECT_FALSE(file.Save()) << "the file is never replaced";
    }
    // The folder case runs last, so the folder it made must still stand after the check.
    EXPECT_TRUE(std::filesystem::is_directory(path));
    std::filesystem::remove_all(path);
    testing::WriteWholeFile(path, big);
    SettingsFile file(path);
    EXPECT_FALSE(TellWhenNoHostIsConfigured(file, {.netcomHost = "n.example"}, messages))
        << "a host on the command line goes on";
    EXPECT_EQ(testing::ReadWholeFile(path), big);
}

}  // namespace
}  // namespace kestrova
