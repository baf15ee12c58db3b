#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace kestrova {
namespace {

struct Settings {
    rlim_t limit;
    void (*handler)(int);
};

Settings Current() {
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    struct sigaction action = {};
    sigaction(SIGXFSZ, nullptr, &action);
    return {limit.rlim_cur, action.sa_handler};
}

// A test that stops half-way at a failed assertion must not leave SIGXFSZ ignored or the limit
// lowered for the tests that come after it in the same binary.
TEST(FileSizeLimitTest, PutsBackTheLimitAndTheSignalWhenItGoes) {
    const Settings before = Current();
    ASSERT_NE(before.limit, rlim_t{4096});
    ASSERT_NE(before.handler, SIG_IGN);
    EXPECT_FATAL_FAILURE(
        {
            const testing::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.active());
            EXPECT_EQ(Current().limit, rlim_t{4096});
            EXPECT_EQ(Current().handler, SIG_IGN);
            FAIL() << "a check fails while the limit holds";
        },
        "a check fails while the limit holds");
    const Settings after = Current();
    EXPECT_EQ(after.limit, before.limit);
    EXPECT_EQ(after.handler, before.handler);
}

}  // namespace
}  // namespace kestrova
