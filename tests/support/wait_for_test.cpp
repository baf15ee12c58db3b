/*
 * Checks that WaitFor keeps asking a condition, calls the pause callback once between askings,
 * stops asking once the condition holds, and returns false only after the whole timeout.
 */
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kestrova {
namespace {

using std::chrono::milliseconds;

TEST(WaitForTest, SaysWhetherTheConditionCameTrueInTime) {
    struct Case {
        const char* name;
        int trueFromAsking;  // 0: never
        milliseconds timeout;
        bool expected;
    } cases[] = {
        {"true at once", 1, milliseconds(0), true},
        {"true after a few askings", 4, milliseconds(2000), true},
        {"never true", 0, milliseconds(50), false},
    };
    for (const Case& c : cases) {
        int askings = 0;
        int pauses = 0;
        const auto start = std::chrono::steady_clock::now();
        // The pre-increment makes call n return true when n equals trueFromAsking: with 4, askings
        // ends at 4 and pauses at 3. With 0 it never matches. The zero-timeout case still expects
        // one asking.
        const bool held = testing::WaitFor([&] { return ++askings == c.trueFromAsking; }, c.timeout,
                                           [&] { ++pauses; });
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(held, c.expected) << c.name;
        if (c.expected) {
            EXPECT_EQ(askings, c.trueFromAsking) << c.name << ": no asking after it held";
            EXPECT_EQ(pauses, c.trueFromAsking - 1) << c.name << ": one pause between askings";
        } else {
            EXPECT_GE(waited, c.timeout) << c.name << ": waited the whole timeout";
        }
    }
}

}  // namespace
}  // namespace kestrova
