/*
 * Checks that SystemErrorText gives the usual message for known errno values and "Unknown error"
 * followed by the number, negative ones included, for the rest.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/SystemErrorText.h"

namespace kestrova {
namespace {

TEST(SystemErrorTextTest, NamesKnownAndUnknownErrors) {
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "No such file or directory"},
        {EACCES, "Permission denied"},
        {ENOSPC, "No space left on device"},
        {123456, "Unknown error 123456"},
        {-7, "Unknown error -7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemErrorText(c.error), c.text) << c.error;
    }
}

}  // namespace
}  // namespace kestrova
