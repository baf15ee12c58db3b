/*
 * Tests ZoneStore, the sectioned key=value file that holds each user's data. Reads match section
 * and key names ignoring ASCII letter case; the first matching section wins, the value is the text
 * after the first "=", and any line end is accepted. Writes change only the target key's line or
 * append one, and keep every other byte. They refuse names and values that would not read back as
 * themselves. They take a lock file and swap in a new file. Any file that cannot be read or
 * written raises ZoneFileError naming its path, including on a full disk, a folder without write
 * access, or another writer holding the lock.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/FileLock.h"
#include "platform/GbkCodec.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryHome.h"
#include "zone/ZoneStore.h"

namespace kestrova {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

class ZoneStoreTest : public ::testing::Test {
  protected:
    // Each test writes to its own temporary home.
    std::string Path() const { return home.path() + "/MySelect.ini"; }
    testing::TemporaryHome home;
};

TEST_F(ZoneStoreTest, ReadsAsTheProfileFunctionsDo) {
    WriteWholeFile(Path(),
                   "stray=before any section\r\n"
                   "[QUILMARET_Ann]\r\n"
                   "UserPassword=p=q\r\n"  // the text after the first "="
                   "UserSelect=A01,\n"     // a line end of another kind
                   "[quilmaret_ann]\r\n"   // a second section of the name: the first counts
                   "UserSelect=ignored\r\n"
                   "[QUILMARET_Bo]\r"
                   "userpassword=bo\r"
                   "UserPassword=second\r\n"
                   "garbage line\r\n"
                   "[QUILMARET_a]b]\r\n"  // a name holding "]"
                   "UserPassword=ab\r\n"
                   "[QUILMARET_a]\r\n"
                   "UserPassword=a\r\n");
    // The lines before any section, the garbage line and the later sections of a repeated name
    // contribute nothing. Inside Bo, the first matching key, "userpassword=bo", wins over the
    // second.
    const ZoneStore store(Path());
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"QUILMARET_ANN", "USERPASSWORD", "p=q"}, {"QUILMARET_Ann", "UserSelect", "A01,"},
        {"QUILMARET_Bo", "UserPassword", "bo"},   {"QUILMARET_a]b", "UserPassword", "ab"},
        {"QUILMARET_a", "UserPassword", "a"},     {"QUILMARET_Cy", "UserPassword", ""},
        {"QUILMARET_Bo", "UserSelect", ""},       {"", "stray", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.Read(c.section, c.key), c.value) << c.section << " " << c.key;
    }
    // A missing file reads as empty and is not an error, unlike a folder in the file's place.
    EXPECT_EQ(ZoneStore(Path() + ".missing").Read("QUILMARET_Ann", "UserPassword"), "");
}

TEST_F(ZoneStoreTest, NamesFoldOnlyAsciiLettersNotTheSecondByteOfACharacter) {
    const struct {
        const char* first;
        const char* second;
        bool oneSection;
    } cases[] = {
        {"QUILMARET_Ann", "QUILMARET_aNN", true},
        {"QUILMARET_\xB0\x41", "QUILMARET_\xB0\x61", false},   // two characters, "A" and "a" second
        {"QUILMARET_\xB0\x5A", "QUILMARET_\xB0\x7A", false},   // "Z" and "z" second
        {"QUILMARET_\xB0\x41x", "QUILMARET_\xB0\x41X", true},  // the letter after them folds
        {"QUILMARET_\xB0\x41", "QUILMARET_\xB0\x41", true},
    };
    for (const auto& c : cases) {
        // Each case starts with no file at all.
        std::filesystem::remove(Path());
        ZoneStore store(Path());
        store.Write(c.first, "UserPassword", "first");
        store.Write(c.second, "UserPassword", "second");
        // When both names fold to one section, the second write overwrote the first value.
        EXPECT_EQ(store.Read(c.first, "UserPassword"), c.oneSection ? "second" : "first")
            << c.first << " / " << c.second;
        EXPECT_EQ(store.Read(c.second, "UserPassword"), "second") << c.first << " / " << c.second;
    }
}

TEST_F(ZoneStoreTest, AHeaderIsItsLastBracketAndNoOtherLineLendsItsKeys) {
    const std::string before =
        "[QUILMARET_a]\r\n"
        "UserPassword=a\r\n"
        "[QUILMARET_b\x81]\r\n"  // a byte that is no GBK character before the "]"
        "UserSelect=B1,\r\n"
        "[QUILMARET_c\r\n"  // no "]": no header, but the end of the section above
        "UserSelect=C1,\r\n"
        "[QUILMARET_d]\r\n"
        "UserPassword=d\r\n";
    WriteWholeFile(Path(), before);
    ZoneStore store(Path());
    const struct {
        const char* section;
        const char* value;
    } reads[] = {
        {"QUILMARET_a", ""},
        {"QUILMARET_b\x81", "B1,"},
        {"QUILMARET_c", ""},
        {"QUILMARET_d", ""},
    };
    for (const auto& r : reads) {
        EXPECT_EQ(store.Read(r.section, "UserSelect"), r.value) << r.section;
    }
    // A new key is appended after the last line of its own section, ahead of the next section's
    // first line. The "[QUILMARET_c" line and its key stay where they were, and b's key is still
    // found after the writes.
    store.Write("QUILMARET_a", "UserSelect", "A9,");
    store.Write("QUILMARET_d", "UserSelect", "D9,");
    EXPECT_EQ(store.Read("QUILMARET_b\x81", "UserSelect"), "B1,");
    EXPECT_EQ(ReadWholeFile(Path()),
              "[QUILMARET_a]\r\n"
              "UserPassword=a\r\n"
              "UserSelect=A9,\r\n"
              "[QUILMARET_b\x81]\r\n"
              "UserSelect=B1,\r\n"
              "[QUILMARET_c\r\n"
              "UserSelect=C1,\r\n"
              "[QUILMARET_d]\r\n"
              "UserPassword=d\r\n"
              "UserSelect=D9,\r\n");
}

TEST_F(ZoneStoreTest, AWriteChangesOnlyItsKeyAndKeepsEveryOtherByte) {
    const std::string before =
        "; a person's note\r\n"
        "[QUILMARET_Ann]\r\n"
        "UserPassword=a\r\n"
        "UserSelect=A01,\r\n"
        "\r\n"
        "[QUILMARET_Bo]\n"
        "UserPassword=b";  // no line break at the end
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"an existing key", "quilmaret_ann", "userselect", "B02,",
         "; a person's note\r\n[QUILMARET_Ann]\r\nUserPassword=a\r\nUserSelect=B02,\r\n\r\n"
         "[QUILMARET_Bo]\nUserPassword=b"},
        {"a new key in a section", "QUILMARET_Ann", "Other", "x",
         "; a person's note\r\n[QUILMARET_Ann]\r\nUserPassword=a\r\nUserSelect=A01,\r\n"
         "Other=x\r\n\r\n[QUILMARET_Bo]\nUserPassword=b"},
        {"a new key in the last section", "QUILMARET_Bo", "UserSelect", "",
         "; a person's note\r\n[QUILMARET_Ann]\r\nUserPassword=a\r\nUserSelect=A01,\r\n\r\n"
         "[QUILMARET_Bo]\nUserPassword=b\r\nUserSelect=\r\n"},
        {"a new section", "QUILMARET_Cy", "UserPassword", "c",
         before + "\r\n[QUILMARET_Cy]\r\nUserPassword=c\r\n"},
    };
    // Several rules show here. An existing key keeps its stored spelling ("UserSelect", not
    // "userselect"). A new key goes after the section's last non-blank line. A last line without a
    // break gets "\r\n" first. A new section is added after a blank line.
    for (const Case& c : cases) {
        WriteWholeFile(Path(), before);
        ZoneStore(Path()).Write(c.section, c.key, c.value);
        EXPECT_EQ(ReadWholeFile(Path()), c.after) << c.name;
    }
}

TEST_F(ZoneStoreTest, OddNamesKeepSectionsOfTheirOwnAndLongValuesComeBackWhole) {
    ZoneStore store(Path());
    const std::string gbkName = Utf8ToGbk("张三]");  // "]" after a double-byte character
    const std::string outsideGbk = Utf8ToGbk("😀");   // four GB18030 bytes
    const std::string names[] = {"a", "a]b", "[a", "a=b", "a]", gbkName, outsideGbk};
    for (const std::string& name : names) {
        store.Write("QUILMARET_" + name, "UserPassword", "pw:" + name);
    }
    for (const std::string& name : names) {
        EXPECT_EQ(store.Read("QUILMARET_" + name, "UserPassword"), "pw:" + name) << name;
    }
    // A 3 MiB value comes back whole, and its neighbours' values are unaffected.
    const std::string longValue(3 * 1024 * 1024, 'A');
    store.Write("QUILMARET_a", "UserSelect", longValue);
    EXPECT_EQ(store.Read("QUILMARET_a", "UserSelect"), longValue);
    EXPECT_EQ(store.Read("QUILMARET_a]b", "UserPassword"), "pw:a]b");

    // A line break would start a key or a section of its own: refused, nothing written.
    const std::string kept = ReadWholeFile(Path());
    // A line break in a section name or in a value is refused with invalid_argument before
    // anything is written.
    EXPECT_THROW(store.Write("QUILMARET_x\r\n[QUILMARET_a]", "UserPassword", "p"),
                 std::invalid_argument);
    EXPECT_THROW(store.Write("QUILMARET_a", "UserSelect", "A01,\r\nUserPassword=stolen"),
                 std::invalid_argument);
    EXPECT_EQ(ReadWholeFile(Path()), kept);
}

TEST_F(ZoneStoreTest, AFileThatCannotBeReadOrWrittenIsReportedByNameAndLeftAlone) {
    // A folder in the file's place: never replaced by a fresh file over other users' data.
    std::filesystem::create_directories(Path());
    ZoneStore store(Path());
    try {
        // Reading a folder raises the error; the message is checked to contain the path.
        store.Read("QUILMARET_a", "UserPassword");
        ADD_FAILURE() << "no error";
    } catch (const ZoneFileError& e) {
        EXPECT_NE(std::string(e.what()).find(Path()), std::string::npos) << e.what();
    }
    EXPECT_THROW(store.Write("QUILMARET_a", "UserPassword", "p"), ZoneFileError);
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
    std::filesystem::remove(Path());

    // A FIFO in its place does not hang the reader.
    ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
    // Reading a FIFO raises an error rather than blocking the reader.
    EXPECT_THROW(store.Read("QUILMARET_a", "UserPassword"), ZoneFileError);
    std::filesystem::remove(Path());

    // A folder that cannot take the file: the old file stays whole, and nothing else is left.
    WriteWholeFile(Path(), "[QUILMARET_a]\r\nUserPassword=a\r\n");
    if (geteuid() != 0) {  // root writes anywhere
        // Without write permission on the folder, the new file cannot be made there, so the write
        // fails. Restoring 0700 lets the temporary home be removed afterwards.
        chmod(home.path().c_str(), 0500);
        EXPECT_THROW(store.Write("QUILMARET_b", "UserPassword", "b"), ZoneFileError);
        chmod(home.path().c_str(), 0700);
    }
    // A disk that fills mid-write: the replace fails, the old file stays whole.
    const bool threw = [&] {
        const testing::FileSizeLimit fullDisk(40);
        EXPECT_TRUE(fullDisk.active());
        try {
            store.Write("QUILMARET_b", "UserPassword", std::string(100, 'b'));
        } catch (const ZoneFileError&) {
            return true;
        }
        return false;
    }();
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadWholeFile(Path()), "[QUILMARET_a]\r\nUserPassword=a\r\n");
    // The lock file stays (see ExclusiveFileLock); no temporary is left.
    EXPECT_EQ(testing::FolderEntries(home.path()),
              (std::vector<std::string>{".MySelect.ini.lock", "MySelect.ini"}));
}

// Reading from a missing folder gives "", and the first write creates the folder.
TEST_F(ZoneStoreTest, AMissingDocumentsFolderIsMadeAtTheFirstWrite) {
    const std::string path = home.path() + "/Documents/MySelect.ini";
    ZoneStore store(path);
    EXPECT_EQ(store.Read("QUILMARET_a", "UserPassword"), "");
    store.Write("QUILMARET_a", "UserPassword", "a");
    EXPECT_EQ(ReadWholeFile(path), "[QUILMARET_a]\r\nUserPassword=a\r\n");
}

TEST_F(ZoneStoreTest, TwoStoresOnOneFileKeepEachOthersUsers) {
    // Each write starts from the file's current content and not from a copy made earlier. So
    // first's later write keeps b's password, and second reads a's selection.
    ZoneStore first(Path()), second(Path());
    first.Write("QUILMARET_a", "UserPassword", "a");
    second.Write("QUILMARET_b", "UserPassword", "b");
    first.Write("QUILMARET_a", "UserSelect", "A01,");
    EXPECT_EQ(second.Read("QUILMARET_b", "UserPassword"), "b");
    EXPECT_EQ(second.Read("QUILMARET_a", "UserSelect"), "A01,");
}

TEST_F(ZoneStoreTest, TwoProgramsSavingAtOnceBothKeepTheirChange) {
    // The first save is slow between its read and its replace; the second starts meanwhile.
    std::atomic<bool> firstHasRead = false;
    // The hook runs after slow has read the file. The sleep holds slow's write open while quick
    // starts its own.
    ZoneStore slow(Path(), {.betweenReadAndReplace = [&] {
                       firstHasRead = true;
                       std::this_thread::sleep_for(std::chrono::milliseconds(300));
                   }});
    ZoneStore quick(Path());
    std::thread first([&] { slow.Write("QUILMARET_a", "UserSelect", "A1,"); });
    // Spinning on the atomic flag makes quick's write start only once slow has read.
    while (!firstHasRead) {
        std::this_thread::yield();
    }
    // Quick's write must wait for slow to finish, so neither change is lost.
    quick.Write("QUILMARET_b", "UserSelect", "B1,");
    first.join();
    EXPECT_EQ(quick.Read("QUILMARET_a", "UserSelect"), "A1,");
    EXPECT_EQ(quick.Read("QUILMARET_b", "UserSelect"), "B1,");
}

TEST_F(ZoneStoreTest, ASaveThatCannotGetTheLockIsReportedAndWritesNothing) {
    WriteWholeFile(Path(), "[QUILMARET_a]\r\nUserSelect=A1,\r\n");
    // This lock, taken with no wait, stands in for another program holding the file.
    const ExclusiveFileLock otherProgram(LockFilePathFor(Path()), std::chrono::milliseconds(0));
    ASSERT_TRUE(otherProgram.locked());
    // The store gives up after 50 ms and raises an error naming the path. The file keeps its old
    // value.
    ZoneStore store(Path(), {.lockWait = std::chrono::milliseconds(50)});
    try {
        store.Write("QUILMARET_a", "UserSelect", "A2,");
        ADD_FAILURE() << "no error";
    } catch (const ZoneFileError& e) {
        EXPECT_NE(std::string(e.what()).find(Path()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadWholeFile(Path()), "[QUILMARET_a]\r\nUserSelect=A1,\r\n");
}

TEST_F(ZoneStoreTest, NamesThatWouldNotReadBackAsThemselvesAreRefused) {
    ZoneStore store(Path());
    // The file as it is now serves as the baseline; no refused write may change it.
    store.Write("QUILMARET_a", "UserPassword", "a");
    const std::string kept = ReadWholeFile(Path());
    const struct {
        std::string section;
        std::string key;
    } refused[] = {
        {"QUILMARET_\xD5", "UserPassword"},  // its "]" would end a character
        {"QUILMARET_a", "User\xD5"},         // its "=" would end a character
        {"QUILMARET_a", " UserPassword"},    // blanks are trimmed off a key when read
        {"QUILMARET_a", "UserPassword "},
        {"QUILMARET_a", "User=Password"},   // the first "=" ends the key
        {"QUILMARET_a", "[UserPassword]"},  // with a "]" the line reads as a header
    };
    for (const auto& name : refused) {
        EXPECT_THROW(store.Write(name.section, name.key, "v"), std::invalid_argument)
            << name.section << " " << name.key;
    }
    EXPECT_EQ(ReadWholeFile(Path()), kept);
}

}  // namespace
}  // namespace kestrova
