/*
 * Exercises SettingsFile, which loads an INI file into memory, reads and writes keys of its own
 * [Kestrova] section as GBK strings, and saves the whole file back as UTF-8. Each test works below
 * a TemporaryHome, with the settings path under its config folder. Read answers from what Load or
 * Write left in memory, and Write changes nothing on disk until Save. The tests pin down the exact
 * file text: other sections, comments and unknown keys survive a save, and values with line
 * breaks, NULs or backslashes come back exactly while taking one line. Anything at the path that
 * Load could not read is never overwritten.
 */
#include "platform/SettingsFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "platform/GbkCodec.h"
#include "tests/support/TemporaryHome.h"

namespace kestrova {
namespace {

using namespace std::string_literals;
using testing::ReadWholeFile;
using testing::TemporaryHome;
using testing::WriteWholeFile;

const std::string kGallery = "\xCD\xBC\xBF\xE2";  // 图库 in GBK

class SettingsFileTest : public ::testing::Test {
  protected:
    // Lies below config rather than .config, so it differs from DefaultPath and every test passes
    // its path explicitly.
    std::string IniPath() const { return home_.path() + "/config/Kestrova/Kestrova.ini"; }

    // Writes the file, loads it into a fresh SettingsFile and returns that.
    SettingsFile LoadFrom(const std::string& contents) {
        WriteWholeFile(IniPath(), contents);
        SettingsFile settings(IniPath());
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function returning a
        // value; a failed Load is recorded and the test goes on with whatever the object holds.
        EXPECT_TRUE(settings.Load());
        return settings;
    }

    SettingsFile SavedAndReloaded(const SettingsFile& settings) {
        EXPECT_TRUE(settings.Save());
        // A second object built from settings.path() reads the file, so the checks see what
        // reached the disk and not the first object's memory.
        SettingsFile reloaded(settings.path());
        EXPECT_TRUE(reloaded.Load());
        return reloaded;
    }

    TemporaryHome home_;
};

TEST_F(SettingsFileTest, DefaultPathFollowsXdgConfigHome) {
    // Relies on the fixture starting with XDG_CONFIG_HOME unset and HOME at home_.path(), so
    // DefaultPath falls back to $HOME/.config.
    EXPECT_EQ(SettingsFile::DefaultPath(), home_.path() + "/.config/Kestrova/Kestrova.ini");

    home_.Set("XDG_CONFIG_HOME", home_.path() + "/elsewhere");
    EXPECT_EQ(SettingsFile::DefaultPath(), home_.path() + "/elsewhere/Kestrova/Kestrova.ini");

    // A relative value is ignored, as the base directory rules require.
    home_.Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(SettingsFile::DefaultPath(), home_.path() + "/.config/Kestrova/Kestrova.ini");
}

TEST_F(SettingsFileTest, SavedValuesComeBackAsGbkAndAreUtf8InTheFile) {
    SettingsFile settings(IniPath());
    EXPECT_FALSE(settings.Load());  // nothing there yet
    // kGallery goes in as GBK and is written to the file as UTF-8, as the exact text below shows.
    settings.Write("LastSavepath", "/home/user/" + kGallery);
    settings.Write("LastUsername", "reader 01");
    ASSERT_TRUE(settings.Save());  // creates config/Kestrova on the way

    // The header comes first and keys follow in the order they were written, each line ending with
    // LF.
    EXPECT_EQ(ReadWholeFile(IniPath()),
              "[Kestrova]\nLastSavepath=/home/user/图库\nLastUsername=reader 01\n");

    SettingsFile reloaded(IniPath());
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.Read("LastSavepath"), "/home/user/" + kGallery);
    EXPECT_EQ(reloaded.Read("LastUsername"), "reader 01");
    // A key never written reads as an empty string, not as an error.
    EXPECT_EQ(reloaded.Read("TelecomHost"), "");
}

TEST_F(SettingsFileTest, MissingOrUnreadableFileReadsEmpty) {
    SettingsFile missing(IniPath());
    missing.Write("LastUsername", "stale");
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.Read("LastUsername"), "");  // Load forgets what was in memory

    // This makes a folder named Kestrova.ini; Load must fail on it instead of treating it as empty
    // content.
    std::filesystem::create_directories(IniPath());  // a folder where the file should be
    SettingsFile folder(IniPath());
    EXPECT_FALSE(folder.Load());
    EXPECT_EQ(folder.Read("LastUsername"), "");
}

TEST_F(SettingsFileTest, WritingReplacesTheValueInPlaceAndKeepsEverythingElse) {
    SettingsFile settings = LoadFrom(
        "; written by hand\n"
        "[Other]\n"
        "LastUsername=not ours\n"
        "\n"
        "[Kestrova]\n"
        "TelecomHost=t.example\n"
        "LastUsername=old\n"
        "FutureOption=1\n"
        "LastUsername=duplicate\n"
        "\n"
        "[Later]\n"
        "x=y\n");
    // The later duplicate is not read. After the save, the first LastUsername holds the new value
    // and the duplicate line is gone. The [Other] key and the comment stay as they were.
    // NetcomHost joins the end of the section, ahead of the blank line before [Later].
    EXPECT_EQ(settings.Read("LastUsername"), "old");  // the first occurrence counts
    settings.Write("LastUsername", "new");
    settings.Write("NetcomHost", "n.example");
    ASSERT_TRUE(settings.Save());

    EXPECT_EQ(ReadWholeFile(IniPath()),
              "; written by hand\n"
              "[Other]\n"
              "LastUsername=not ours\n"
              "\n"
              "[Kestrova]\n"
              "TelecomHost=t.example\n"
              "LastUsername=new\n"
              "FutureOption=1\n"
              "NetcomHost=n.example\n"
              "\n"
              "[Later]\n"
              "x=y\n");
}

TEST_F(SettingsFileTest, SectionIsAddedAfterOtherContent) {
    SettingsFile settings = LoadFrom("[Other]\nk=v");  // no final line break
    settings.Write("TelecomHost", "t.example");
    ASSERT_TRUE(settings.Save());
    // The last line gains its missing LF, then a blank line separates the appended [Kestrova]
    // section from what came before.
    EXPECT_EQ(ReadWholeFile(IniPath()), "[Other]\nk=v\n\n[Kestrova]\nTelecomHost=t.example\n");
}

// A value must stay one line in the file whatever it holds, or a user name taken from
// elsewhere could plant a second key.
TEST_F(SettingsFileTest, LineBreaksInValuesCannotInjectKeys) {
    // The s suffix keeps the NUL and the text after it. The value holds LF, CRLF, a header line, a
    // literal backslash-n and a NUL: every form that could split a line or fake one.
    const std::string hostile = "bob\nLastSavepath=/etc\r\n[Kestrova]\\n\0end"s;
    SettingsFile settings(IniPath());
    settings.Write("LastUsername", hostile);
    const SettingsFile reloaded = SavedAndReloaded(settings);

    EXPECT_EQ(reloaded.Read("LastUsername"), hostile);
    EXPECT_EQ(reloaded.Read("LastSavepath"), "");
    const std::string file = ReadWholeFile(IniPath());
    // Two LFs means only the header line and one key line, so no break inside the value reached
    // the file as a raw LF.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2) << file;
    EXPECT_EQ(file.find('\0'), std::string::npos);
    EXPECT_EQ(file.find('\r'), std::string::npos);
}

TEST_F(SettingsFileTest, ValuesRoundTripExactly) {
    // Covers the empty value, outer blanks, extra equals signs, backslash sequences that look like
    // escapes, a leading # and GBK text.
    const std::string values[] = {
        "",   " padded ", "a=b=c",          "C:\\new\\table",
        "\\", "\\n",      "#not a comment", kGallery + "\xA3\xAC" + kGallery};
    for (const std::string& value : values) {
        // A fresh object per value, so each save writes a file holding only this one key.
        SettingsFile settings(IniPath());
        settings.Write("LastSavepath", value);
        EXPECT_EQ(SavedAndReloaded(settings).Read("LastSavepath"), value) << value;
    }
}

TEST_F(SettingsFileTest, BadNamesAreIgnoredAndNamesAreCaseSensitive) {
    SettingsFile settings(IniPath());
    // Names that are empty, contain = or a line break, look like a header or comment, or start
    // with a blank are not written at all; the exact file text below shows only LastUsername
    // reached it.
    for (const char* bad : {"", "a=b", "x\nLastSavepath", "[Kestrova]", "; comment", " spaced"}) {
        settings.Write(bad, "injected");
    }
    settings.Write("LastUsername", "upper");
    const SettingsFile reloaded = SavedAndReloaded(settings);
    EXPECT_EQ(ReadWholeFile(IniPath()), "[Kestrova]\nLastUsername=upper\n");
    // Lookup is case-sensitive: the lowercase name finds nothing.
    EXPECT_EQ(reloaded.Read("lastusername"), "");
    EXPECT_EQ(reloaded.Read("LastSavepath"), "");
}

struct HandWritten {
    const char* label;
    std::string contents;
    const char* name;
    // Empty when the line in contents must not be read at all.
    std::string expected;  // GBK
};

void PrintTo(const HandWritten& c, std::ostream* os) {
    *os << c.label;
}

class SettingsFileContents : public SettingsFileTest,
                             public ::testing::WithParamInterface<HandWritten> {};

TEST_P(SettingsFileContents, ReadsWhatCanBeReadAndNothingElse) {
    const HandWritten& c = GetParam();
    // LoadFrom writes contents raw, so the file may hold bytes that Save itself would never
    // produce.
    SettingsFile settings = LoadFrom(c.contents);
    EXPECT_EQ(settings.Read(c.name), c.expected);
    // Whatever was read, the file can be written back and read the same way again.
    EXPECT_EQ(SavedAndReloaded(settings).Read(c.name), c.expected);
}

// Extra CRs at line ends stay out of the value. Blanks around a key and inside the brackets are
// trimmed. A line without = is skipped without hiding later keys. A GBK value in the file, which
// is not UTF-8, reads as empty, while the BinaryGarbage case shows a bad line does not stop the
// lines after it. A trailing backslash written by hand comes back as is.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileContents,
    ::testing::Values(
        HandWritten{"CrLfEndings", "[Kestrova]\r\nLastUsername=bob\r\nX=1\r\n", "LastUsername",
                    "bob"},
        HandWritten{"CrCrLfEndings", "[Kestrova]\r\r\nLastUsername=bob\r\r\n", "LastUsername",
                    "bob"},
        HandWritten{"SpacesAroundKeyAndHeader", "  [ Kestrova ]  \n  LastUsername=bob\n",
                    "LastUsername", "bob"},
        HandWritten{"NoSectionHeader", "LastUsername=bob\n", "LastUsername", ""},
        HandWritten{"KeyInAnotherSection", "[Kestrova]\n[Other]\nLastUsername=bob\n",
                    "LastUsername", ""},
        HandWritten{"LineWithoutEquals", "[Kestrova]\nLastUsername\nLastSavepath=/x\n",
                    "LastUsername", ""},
        HandWritten{"LineWithoutEqualsBeforeKey", "[Kestrova]\ngarbage\nLastSavepath=/x\n",
                    "LastSavepath", "/x"},
        HandWritten{"UnclosedHeader", "[Kestrova\nLastUsername=bob\n", "LastUsername", ""},
        HandWritten{"CommentedOut", "[Kestrova]\n;LastUsername=bob\n", "LastUsername", ""},
        HandWritten{"GbkBytesInFile", "[Kestrova]\nLastSavepath=/" + kGallery + "\n",
                    "LastSavepath", ""},
        HandWritten{"BinaryGarbage",
                    "\x7F"
                    "ELF\x02\x01\x01\0\0\0\n[Kestrova]\n\xFF\xFE=\x80\nLastUsername=bob\n\0\0\xFF"s,
                    "LastUsername", "bob"},
        HandWritten{"ChineseValue", "[Kestrova]\nLastSavepath=/图库\n", "LastSavepath",
                    "/" + kGallery},
        HandWritten{"HandWrittenBackslash", "[Kestrova]\nLastSavepath=C:\\Temp\\\n", "LastSavepath",
                    "C:\\Temp\\"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SettingsFileTest, OversizedFileIsNotRead) {
    std::string contents = "[Kestrova]\nLastUsername=bob\n";
    // kMaxFileSize bytes of padding after a valid section put the file over the limit, and then
    // even its readable start is not used.
    contents += std::string(SettingsFile::kMaxFileSize, 'x');
    WriteWholeFile(IniPath(), contents);
    SettingsFile settings(IniPath());
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(settings.Read("LastUsername"), "");
}

// What is at a path, for showing that a refused save left it alone.
std::string WhatIsAt(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow a link, and the error_code overload gives not_found for a
    // missing path instead of throwing.
    const auto type = std::filesystem::symlink_status(path, error).type();
    // A regular file is compared by size and a hash of its bytes; anything else only by its type
    // number.
    if (type == std::filesystem::file_type::regular) {
        const std::string bytes = ReadWholeFile(path);
        return "file of " + std::to_string(bytes.size()) + " bytes, hash " +
               std::to_string(std::hash<std::string>()(bytes));
    }
    return "type " + std::to_string(static_cast<int>(type));
}

// Loads on a thread of its own, so that a Load that blocks fails the test instead of hanging
// it: after the bound, the other end of a FIFO is opened and closed until the Load returns.
bool LoadWithin(SettingsFile& settings, std::chrono::milliseconds bound) {
    // The lambda holds settings by reference; get() below waits for the thread, so it never
    // outlives settings.
    std::future<bool> loaded = std::async(std::launch::async, [&] { return settings.Load(); });
    if (loaded.wait_for(bound) == std::future_status::timeout) {
        ADD_FAILURE() << "Load blocked for " << bound.count() << " ms";
        while (loaded.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout) {
            // Opening the write end with O_NONBLOCK succeeds only while a reader has the FIFO
            // open. Closing it then gives that reader end of file, so a blocked Load returns. The
            // loop repeats in case the open came before the reader.
            const int writer = open(settings.path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                close(writer);
            }
        }
    }
    return loaded.get();
}

// Something is at the settings path that the program cannot read. Saving over it would drop
// everything it holds, so the save is refused and the thing stays as it was.
TEST_F(SettingsFileTest, WhatCannotBeReadIsNeverReplaced) {
    std::string large = "[Kestrova]\nLastUsername=bob\n[Other]\n";
    // resize pads the valid start out to 10 MiB, so the top of the file is readable settings and
    // the refusal must come from what the file is.
    large.resize(10 * 1024 * 1024, 'x');
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"a 10 MB file", [&](const std::string& path) { WriteWholeFile(path, large); }},
        {"a folder",
         [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); }},
        // Opening a FIFO for reading waits for a writer: start-up would hang.
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all clears what the previous case left, which may be a folder or a FIFO, before
        // the parent folder is recreated.
        std::filesystem::remove_all(IniPath());
        std::filesystem::create_directories(std::filesystem::path(IniPath()).parent_path());
        c.make(IniPath());
        const std::string before = WhatIsAt(IniPath());

        SettingsFile settings(IniPath());
        // The bound only matters if Load blocks, as it would on the FIFO.
        EXPECT_FALSE(LoadWithin(settings, std::chrono::seconds(2)));
        EXPECT_EQ(settings.Read("LastUsername"), "");
        settings.Write("LastSavepath", "/home/user");
        // The failed Load marks the object so that Save refuses, even though LastSavepath was
        // written in memory.
        EXPECT_FALSE(settings.Save());
        EXPECT_EQ(WhatIsAt(IniPath()), before);
    }
}

TEST_F(SettingsFileTest, SaveFailureLeavesTheOldFile) {
    // A regular file where the Kestrova folder should be: the folder cannot be created.
    WriteWholeFile(home_.path() + "/config/Kestrova", "in the way");
    SettingsFile settings(IniPath());
    settings.Write("LastUsername", "bob");
    // Save reports failure by returning false, and the blocking file keeps its text.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(ReadWholeFile(home_.path() + "/config/Kestrova"), "in the way");
}

}  // namespace
}  // namespace kestrova
