#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const std::string binary("\0\xFF\r\n", 4);
    EXPECT_TRUE(ReplaceFileAtomically(fresh, binary));
    EXPECT_EQ(ReadWholeFile(fresh), binary);
    EXPECT_TRUE(ReplaceFileAtomically(fresh, ""));
    EXPECT_EQ(ReadWholeFile(fresh), "");
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"a.jpg", "b.jpg"}));
}

TEST_F(AtomicFileTest, ReplaceIntoMissingFolderFails) {
    EXPECT_FALSE(ReplaceFileAtomically(home_.path() + "/missing/a.jpg", "x"));
    EXPECT_FALSE(std::filesystem::exists(home_.path() + "/missing"));
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsModeAndNewFileFollowsUmask) {
    ASSERT_EQ(chmod(target_.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFileAtomically(target_, "new"));
    struct stat info;
    ASSERT_EQ(stat(target_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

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
        writer.Abort();
        EXPECT_FALSE(writer.Commit());  // nothing left to commit
    }
    {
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
    EXPECT_FALSE(writer.Commit());
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"a.jpg", "sub"}));
}

TEST_F(AtomicFileTest, WriteOutsideAnOpenFileFails) {
    AtomicFileWriter writer(target_);
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Commit());
    EXPECT_FALSE(AtomicFileWriter(folder_ + "/").Open());
    EXPECT_EQ(ReadWholeFile(target_), "old picture");
    ExpectOnlyTargetInFolder();
}

// A download that breaks off with a full disk must not replace the good old file with the
// part that fit. The file size limit makes write() fail the way a full disk does.
TEST_F(AtomicFileTest, FailedWriteMidwayKeepsTheOldFile) {
    bool opened = false;
    bool first = false;
    bool second = false;
    bool third = false;
    bool committed = false;
    {
        const testing::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        AtomicFileWriter writer(target_);
        opened = writer.Open();
        const std::string chunk(3000, 'x');
        first = opened && writer.Write(chunk.data(), chunk.size());
        second = opened && writer.Write(chunk.data(), chunk.size());
        third = opened && writer.Write(chunk.data(), chunk.size());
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
    while (name.size() + 3 <= 250) {
        name += "图";
    }
    name += ".j";
    const std::string target = folder_ + "/" + name;
    ASSERT_TRUE(ReplaceFileAtomically(target, "picture"));
    EXPECT_EQ(ReadWholeFile(target), "picture");
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"a.jpg", name}));
}

}  // namespace
}  // namespace kestrova
