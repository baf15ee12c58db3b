/*
 * Tests replacing a file through a temporary in the same folder. ReplaceFileAtomically writes
 * whole contents at once. AtomicFileWriter streams them with Open, Write and then Commit, or drops
 * them through Abort or destruction. Readers see the old file until Commit renames the temporary
 * over it, and the failures tested here leave the old file in place with no temporary behind.
 * RemoveLeftoverTemporaryFiles clears temporaries a killed program left, matching them by name
 * pattern and only when they are plain files. Each test works in a fresh temporary home whose
 * pictures folder starts with a.jpg holding "old picture".
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryHome.h"

namespace kestrova {
namespace {

using testing::FolderEntries;
using testing::ReadWholeFile;
using testing::TemporaryHome;
using testing::WriteWholeFile;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = home_.path() + "/pictures";
        target_ = folder_ + "/a.jpg";
        WriteWholeFile(target_, "old picture");
    }

    // The folder holds exactly the target: no temporary file was left behind.
    void ExpectOnlyTargetInFolder() {
        EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"a.jpg"});
    }

    TemporaryHome home_;
    std::string folder_;
    std::string target_;
};

TEST_F(AtomicFileTest, ReplaceWritesNewAndExistingFiles) {
    EXPECT_TRUE(ReplaceFileAtomically(target_, "new picture"));
    EXPECT_EQ(ReadWholeFile(target_), "new picture");

    const std::string fresh = folder_ + "/b.jpg";
    // The length is given explicitly, since a string built from a plain literal would stop at the
    // NUL; these bytes show that content is written untranslated, line endings included.
    const std::string binary("\0\xFF\r\n", 4);
    EXPECT_TRUE(ReplaceFileAtomically(fresh, binary));
    EXPECT_EQ(ReadWholeFile(fresh), binary);
    // An empty body still replaces the previous four bytes rather than being skipped.
    EXPECT_TRUE(ReplaceFileAtomically(fresh, ""));
    EXPECT_EQ(ReadWholeFile(fresh), "");
    // The parentheses keep the braced list's comma from splitting the macro arguments.
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"a.jpg", "b.jpg"}));
}

TEST_F(AtomicFileTest, ReplaceIntoMissingFolderFails) {
    // The missing folder must not be created on the way.
    EXPECT_FALSE(ReplaceFileAtomically(home_.path() + "/missing/a.jpg", "x"));
    EXPECT_FALSE(std::filesystem::exists(home_.path() + "/missing"));
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsModeAndNewFileFollowsUmask) {
    ASSERT_EQ(chmod(target_.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileAtomically(target_, "new"));
    struct stat info;
    ASSERT_EQ(stat(target_.c_str(), &info), 0);
    // Only permission bits are compared; 07777 masks off the file type bits of st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // umask is process-wide, so the old value is saved and restored before any assertion can
    // return early.
    const mode_t previous = umask(027);
    const bool written = ReplaceFileAtomically(folder_ + "/new.jpg", "new");
    umask(previous);
    ASSERT_TRUE(written);
    ASSERT_EQ(stat((folder_ + "/new.jpg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);  // 0666 less the umask, not mkstemp's 0600
}

TEST_F(AtomicFileTest, StreamedWritesReplaceOnlyAtCommit) {
    AtomicFileWriter writer(target_);
    ASSERT_TRUE(writer.Open());
    std::string expected;
    // Writes 100 chunks of 1000 to 1099 bytes, 104950 in all, each chunk one letter cycling
    // through the alphabet, so a lost, doubled or reordered chunk changes the result.
    for (int chunk = 0; chunk < 100; ++chunk) {
        const std::string bytes(1000 + chunk, static_cast<char>('a' + chunk % 26));
        ASSERT_TRUE(writer.Write(bytes.data(), bytes.size()));
        expected += bytes;
    }
    EXPECT_EQ(ReadWholeFile(target_), "old picture");  // readers still see the old file
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadWholeFile(target_), expected);
    ExpectOnlyTargetInFolder();
}

TEST_F(AtomicFileTest, AbortAndDestructionLeaveTheOldFile) {
    {
        AtomicFileWriter writer(target_);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("partial", 7));
        // After Abort the writer holds nothing, so the Commit below fails instead of installing
        // the partial bytes.
        writer.Abort();
        EXPECT_FALSE(writer.Commit());  // nothing left to commit
    }
    {
        // This writer leaves the block with neither Commit nor Abort, so its destructor must drop
        // the temporary.
        AtomicFileWriter cancelled(target_);
        ASSERT_TRUE(cancelled.Open());
        ASSERT_TRUE(cancelled.Write("partial", 7));
    }
    EXPECT_EQ(ReadWholeFile(target_), "old picture");
    ExpectOnlyTargetInFolder();
}

TEST_F(AtomicFileTest, FailedRenameRemovesTheTemporary) {
    // A folder cannot be replaced by a file: everything succeeds up to the rename.
    const std::string folderTarget = folder_ + "/sub";
    std::filesystem::create_directory(folderTarget);
    AtomicFileWriter writer(folderTarget);
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write("x", 1));
    // Commit reports the failed rename, and the folder listing below shows the temporary was
    // removed as well.
    EXPECT_FALSE(writer.Commit());
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"a.jpg", "sub"}));
}

TEST_F(AtomicFileTest, WriteOutsideAnOpenFileFails) {
    AtomicFileWriter writer(target_);
    // Write and Commit both fail before Open.
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Commit());
    // A path ending in a slash names no file, so Open refuses it.
    EXPECT_FALSE(AtomicFileWriter(folder_ + "/").Open());
    EXPECT_EQ(ReadWholeFile(target_), "old picture");
    ExpectOnlyTargetInFolder();
}

// A download that breaks off with a full disk must not replace the good old file with the
// part that fit. The file size limit makes write() fail the way a full disk does.
TEST_F(AtomicFileTest, FailedWriteMidwayKeepsTheOldFile) {
    // Results are kept in flags and checked after the block, so the writer is destroyed and the
    // limit's scope has ended before the file and folder are inspected.
    bool opened = false;
    bool first = false;
    bool second = false;
    bool third = false;
    bool committed = false;
    {
        // 4096 bytes lets the first 3000-byte chunk through but not the second, which would reach
        // 6000.
        const testing::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        AtomicFileWriter writer(target_);
        opened = writer.Open();
        const std::string chunk(3000, 'x');
        first = opened && writer.Write(chunk.data(), chunk.size());
        second = opened && writer.Write(chunk.data(), chunk.size());
        third = opened && writer.Write(chunk.data(), chunk.size());
        // Commit must fail once a Write has failed.
        committed = writer.Commit();
    }

    ASSERT_TRUE(opened);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);  // a failed writer stays failed
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadWholeFile(target_), "old picture");
    ExpectOnlyTargetInFolder();
}

TEST_F(AtomicFileTest, NameTooLongForTheTemporaryIsShortened) {
    // 251 bytes, mostly Chinese, fit a file name, but not with ".", ".XXXXXX" around them.
    std::string name;
    // Each of these characters is 3 bytes in UTF-8. The loop stops at 83 of them (249 bytes),
    // since one more would pass 250, and ".j" brings the name to 251.
    while (name.size() + 3 <= 250) {
        name += "图";
    }
    name += ".j";
    const std::string target = folder_ + "/" + name;
    // Replacement must still succeed with a shorter temporary name and leave only the target
    // behind.
    ASSERT_TRUE(ReplaceFileAtomically(target, "picture"));
    EXPECT_EQ(ReadWholeFile(target), "picture");
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"a.jpg", name}));
}

// A killed program leaves its temporary behind; the next start removes that and nothing else.
TEST_F(AtomicFileTest, OnlyOurLeftoverTemporariesAreRemoved) {
    enum class Kind { File, Link, Folder, Fifo };
    // Removal needs a leading dot, a non-empty target name, a dot, exactly six letters or digits,
    // a dot, and the suffix at the very end in exact case. Five characters, a hyphen, a missing
    // dot or a trailing ".bak" each disqualify a name. A link, folder or FIFO with a matching name
    // stays.
    struct Case {
        const char* name;
        Kind kind;
        bool removed;
    } cases[] = {
        {".b.jpg.Ab12Cd.kestrova-part", Kind::File, true},
        {".图.png.000000.kestrova-part", Kind::File, true},
        {".b.jpg.Ab12Cd", Kind::File, false},  // no suffix of ours
        {"b.jpg.Ab12Cd.kestrova-part", Kind::File, false},
        {".b.jpg.Ab12C.kestrova-part", Kind::File, false},
        {".b.jpg.Ab1-Cd.kestrova-part", Kind::File, false},
        {".b.jpgAb12Cd.kestrova-part", Kind::File, false},
        {"..Ab12Cd.kestrova-part", Kind::File, false},  // no target name
        {".b.jpg.Ab12Cd.kestrova-part.bak", Kind::File, false},
        {".b.jpg.Ab12Cd.Kestrova-part", Kind::File, false},
        {".kestrova-part", Kind::File, false},
        {".c.jpg.Ab12Cd.kestrova-part", Kind::Link, false},
        {".d.jpg.Ab12Cd.kestrova-part", Kind::Folder, false},
        {".e.jpg.Ab12Cd.kestrova-part", Kind::Fifo, false},
    };
    // The link points here so the test can see that the file behind it is left alone.
    const std::string linkTarget = home_.path() + "/kept.jpg";
    WriteWholeFile(linkTarget, "a user file");
    for (const Case& c : cases) {
        const std::string path = folder_ + "/" + c.name;
        switch (c.kind) {
            case Kind::File:
                WriteWholeFile(path, "bytes");
                break;
            case Kind::Link:
                ASSERT_EQ(symlink(linkTarget.c_str(), path.c_str()), 0);
                break;
            case Kind::Folder:
                // Writing inside the matching name makes that name a folder.
                WriteWholeFile(path + "/inside.jpg", "bytes");
                break;
            case Kind::Fifo:
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                break;
        }
    }
    // One of ours in a subfolder: only the folder itself is cleaned.
    WriteWholeFile(folder_ + "/sub/.b.jpg.Ab12Cd.kestrova-part", "bytes");

    // A writer killed in the middle of its work, and one still at work.
    const pid_t child = fork();
    // The child uses no ASSERT and reports only through its exit code, which the parent checks.
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFileWriter killed(folder_ + "/killed.jpg");
        _exit(killed.Open() && killed.Write("partial", 7) ? 0 : 1);  // no destructor runs
    }
    int status = 0;
    // Waiting for the child ensures its temporary exists before the listing is taken.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // This writer's temporary belongs to the running process during cleaning and must survive it.
    AtomicFileWriter working(folder_ + "/working.jpg");
    ASSERT_TRUE(working.Open());
    const std::vector<std::string> before = FolderEntries(folder_);
    // The killed writer left exactly one temporary, named after its target.
    ASSERT_EQ(std::count_if(before.begin(), before.end(),
                            [](const std::string& n) { return n.starts_with(".killed.jpg."); }),
              1);

    // Three removals: the two matching plain files and the killed writer's temporary.
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder_), 3u);

    std::vector<std::string> expected = {"a.jpg", "sub"};
    for (const Case& c : cases) {
        if (!c.removed) {
            expected.emplace_back(c.name);
        }
    }
    for (const std::string& name : before) {
        if (name.starts_with(".working.jpg.")) {
            expected.push_back(name);
        }
    }
    // Sorted to compare with FolderEntries, which the other tests also match against name-ordered
    // lists.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder_), expected);
    EXPECT_EQ(ReadWholeFile(linkTarget), "a user file");
    EXPECT_EQ(ReadWholeFile(folder_ + "/.d.jpg.Ab12Cd.kestrova-part/inside.jpg"), "bytes");
    EXPECT_EQ(FolderEntries(folder_ + "/sub"),
              std::vector<std::string>{".b.jpg.Ab12Cd.kestrova-part"});
    // The surviving temporary is still usable: writing and committing after the cleaning yields
    // the new file.
    ASSERT_TRUE(working.Write("done", 4));
    EXPECT_TRUE(working.Commit());
    EXPECT_EQ(ReadWholeFile(folder_ + "/working.jpg"), "done");
}

}  // namespace
}  // namespace kestrova
