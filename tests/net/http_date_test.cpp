/*
 * Checks ParseHttpDate, which turns the three date forms HTTP uses into seconds since 1970 UTC and
 * gives nothing for any other text.
 */
#include <gtest/gtest.h>

#include "net/HttpDate.h"

namespace kestrova {
namespace {

// Whitespace around the date is allowed and the two-digit year 20 reads as 2020, but a missing or
// offset GMT, a day of one digit outside the form with the padded day, an unknown month, hour 24
// or day 32 are refused.
TEST(HttpDate, ReadsTheThreeFormsOfHttpAndNothingElse) {
    constexpr std::int64_t kNov6 = 784111777;  // 1994-11-06 08:49:37 UTC
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", kNov6},
        {"Sunday, 06-Nov-94 08:49:37 GMT", kNov6},
        {"Sun Nov  6 08:49:37 1994", kNov6},
        {"  Sun, 06 Nov 1994 08:49:37 GMT\t", kNov6},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Tue, 29 Feb 2028 23:59:59 GMT", 1835481599},
        {"Wednesday, 01-Jan-20 00:00:00 GMT", 1577836800},
        {"", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT+1", std::nullopt},
        {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nop 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 24:49:37 GMT", std::nullopt},
        {"Sun, 32 Nov 1994 08:49:37 GMT", std::nullopt},
        {"1994-11-06T08:49:37Z", std::nullopt},
        {"星期日, 06 十一月 1994 08:49:37 GMT", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHttpDate(c.text), c.seconds) << c.text;
    }
}

}  // namespace
}  // namespace kestrova
