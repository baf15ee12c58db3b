/*
 * Tests ShellFolderPath, which maps a few folder names to GBK paths, and DirectoryExists, which
 * takes a GBK path. Desktop and Personal come from the XDG_DESKTOP_DIR and XDG_DOCUMENTS_DIR lines
 * of user-dirs.dirs in the config home in use, falling back to Desktop and Documents below home.
 * Cache is the kestrova folder of the cache home and is created when asked for. Each test runs
 * below a TemporaryHome whose environment it may change with Set and Unset.
 */
#include "platform/ShellFolders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/GbkCodec.h"
#include "tests/support/TemporaryHome.h"

namespace kestrova {
namespace {

using testing::TemporaryHome;
using testing::WriteWholeFile;

class ShellFoldersTest : public ::testing::Test {
  protected:
    void WriteUserDirs(const std::string& contents) {
        // Writes into the default config home, which only counts while XDG_CONFIG_HOME is unset.
        WriteWholeFile(home_.path() + "/.config/user-dirs.dirs", contents);
    }

    TemporaryHome home_;
};

TEST_F(ShellFoldersTest, WithoutUserDirsTheUsualFoldersBelowHome) {
    EXPECT_EQ(ShellFolderPath("Desktop"), home_.path() + "/Desktop");
    EXPECT_EQ(ShellFolderPath("Personal"), home_.path() + "/Documents");
}

TEST_F(ShellFoldersTest, UnknownNamesGiveNothing) {
    // Matching is exact: a lowercase or blank-padded known name gives an empty string, as do names
    // outside the supported set.
    for (const char* name : {"", "desktop", "Favorites", "Programs", "Cache "}) {
        EXPECT_EQ(ShellFolderPath(name), "") << name;
    }
}

struct UserDirsCase {
    const char* label;
    std::string lines;
    // Appended to home_.path() unless expectedAbsolute is given; either way the result is
    // converted to GBK before comparing.
    std::string expectedBelowHome;  // UTF-8, "" for an absolute expectation
    std::string expectedAbsolute;
};

void PrintTo(const UserDirsCase& c, std::ostream* os) {
    *os << c.label;
}

class UserDirsFile : public ShellFoldersTest, public ::testing::WithParamInterface<UserDirsCase> {};

TEST_P(UserDirsFile, DesktopComesFromTheFile) {
    WriteUserDirs(GetParam().lines);
    const std::string expected = GetParam().expectedAbsolute.empty()
                                     ? home_.path() + GetParam().expectedBelowHome
                                     : GetParam().expectedAbsolute;
    EXPECT_EQ(ShellFolderPath("Desktop"), Utf8ToGbk(expected));
}

// Values are read like shell assignments: $HOME or ${HOME} at the start expands, a backslashed
// quote is a quote, a trailing slash is dropped, and the last assignment wins. A commented,
// relative, unclosed or other-key line leaves the Desktop default, and $HOMEX is not read as $HOME
// followed by X.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDirsFile,
    ::testing::Values(
        UserDirsCase{"HomeRelative", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/Schreibtisch",
                     ""},
        UserDirsCase{"Chinese", "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n", "/桌面", ""},
        UserDirsCase{"Absolute", "XDG_DESKTOP_DIR=\"/srv/desk/\"\n", "", "/srv/desk"},
        UserDirsCase{"BracedHome", "XDG_DESKTOP_DIR=\"${HOME}/Desk\"\n", "/Desk", ""},
        UserDirsCase{"EscapedQuote", "XDG_DESKTOP_DIR=\"$HOME/say \\\"hi\\\"\"\n", "/say \"hi\"",
                     ""},
        UserDirsCase{"CrLfAndIndent", "  XDG_DESKTOP_DIR=\"$HOME/Desk\"\r\n", "/Desk", ""},
        UserDirsCase{"LastAssignmentWins",
                     "XDG_DESKTOP_DIR=\"$HOME/First\"\nXDG_DESKTOP_DIR=\"$HOME/Second\"\n",
                     "/Second", ""},
        UserDirsCase{"CommentIgnored", "# XDG_DESKTOP_DIR=\"$HOME/Commented\"\n", "/Desktop", ""},
        UserDirsCase{"RelativeIgnored", "XDG_DESKTOP_DIR=\"Desk\"\n", "/Desktop", ""},
        UserDirsCase{"UnclosedQuoteIgnored", "XDG_DESKTOP_DIR=\"$HOME/Desk\n", "/Desktop", ""},
        UserDirsCase{"OtherKeyIgnored", "XDG_DESKTOP_DIRS=\"$HOME/Wrong\"\n", "/Desktop", ""},
        UserDirsCase{"HomeNameMustEnd", "XDG_DESKTOP_DIR=\"$HOMEX/Desk\"\n", "/Desktop", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ShellFoldersTest, PersonalIsTheDocumentsEntryOfTheConfigHomeInUse) {
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Wrong\"\n");
    // The file under the default config home says Wrong, but XDG_CONFIG_HOME points to cfg, so
    // only that file is read; its UTF-8 path comes back in GBK.
    home_.Set("XDG_CONFIG_HOME", home_.path() + "/cfg");
    WriteWholeFile(home_.path() + "/cfg/user-dirs.dirs",
                   "XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\n");
    EXPECT_EQ(ShellFolderPath("Personal"), Utf8ToGbk(home_.path() + "/文档"));
    EXPECT_EQ(ShellFolderPath("Desktop"), home_.path() + "/Desk");
}

TEST_F(ShellFoldersTest, WithoutHomeVariableThePasswordEntryCounts) {
    // With HOME unset, home is taken from the password database entry of the current user.
    home_.Unset("HOME");
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ShellFolderPath("Desktop"), std::string(entry->pw_dir) + "/Desktop");
}

TEST_F(ShellFoldersTest, CacheIsCreatedOnFirstAsk) {
    // Without XDG_CACHE_HOME the cache is $HOME/.cache/kestrova. With it set, the returned path is
    // GBK while the folder on disk has the UTF-8 name.
    const std::string expected = home_.path() + "/.cache/kestrova";
    ASSERT_FALSE(std::filesystem::exists(expected));
    EXPECT_EQ(ShellFolderPath("Cache"), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));

    home_.Set("XDG_CACHE_HOME", home_.path() + "/缓存");
    EXPECT_EQ(ShellFolderPath("Cache"), Utf8ToGbk(home_.path() + "/缓存/kestrova"));
    EXPECT_TRUE(std::filesystem::is_directory(home_.path() + "/缓存/kestrova"));
}

TEST_F(ShellFoldersTest, CacheThatCannotBeCreatedGivesNothing) {
    WriteWholeFile(home_.path() + "/blocked", "a file, not a folder");
    // The cache home is a regular file, so the folder below it cannot be created and an empty
    // string comes back instead of a path.
    home_.Set("XDG_CACHE_HOME", home_.path() + "/blocked");
    EXPECT_EQ(ShellFolderPath("Cache"), "");
}

TEST_F(ShellFoldersTest, DirectoryExistsTakesGbkPaths) {
    std::filesystem::create_directories(home_.path() + "/图库");
    WriteWholeFile(home_.path() + "/file", "");
    EXPECT_TRUE(DirectoryExists(Utf8ToGbk(home_.path() + "/图库")));
    EXPECT_TRUE(DirectoryExists(home_.path()));
    EXPECT_FALSE(DirectoryExists(home_.path() + "/file"));
    EXPECT_FALSE(DirectoryExists(home_.path() + "/missing"));
    // An empty path is not taken as the current directory: it gives false.
    EXPECT_FALSE(DirectoryExists(""));
    // The path is GBK: the folder's UTF-8 name read as GBK names another, missing folder.
    EXPECT_FALSE(DirectoryExists(home_.path() + "/图库"));
}

}  // namespace
}  // namespace kestrova
