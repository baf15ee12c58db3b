#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Without its own folder a test would write into, serve or remove a path it does not own.
TEST(TemporaryFolderTest, AFolderThatCannotBeMadeStopsTheTest) {
    const std::string tooLongForAName(300, 'x');
    EXPECT_THROW(testing::TemporaryFolder{tooLongForAName}, std::system_error);
}

TEST(TemporaryFolderTest, GoesWithEverythingInIt) {
    fs::path made;
    {
        const testing::TemporaryFolder folder;
        made = folder.path();
        folder.Write("a/b/c.txt", "bytes");
        ASSERT_TRUE(fs::is_regular_file(made / "a/b/c.txt"));
    }
    EXPECT_FALSE(fs::exists(made));
}

}  // namespace
}  // namespace kestrova
