#include "downloads/ProgressBarScale.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kestrova {
namespace {

// A bar's maximum is never 0, which a toolkit would show as an endless "busy" animation.
TEST(ScaleProgress, GivesEveryTransferASteadyBar) {
    constexpr std::size_t kHuge = SIZE_MAX;
    struct Case {
        const char* name;
        std::size_t received;
        std::size_t total;  // 0: no length announced
        int position;       // of a maximum of 1000
    } cases[] = {
        {"no length, nothing yet", 0, 0, 0},
        {"no length, bytes arriving", 5 << 20, 0, 0},
        {"under 1 KiB, half", 250, 500, 500},
        {"under 1 KiB, done", 500, 500, 1000},
        {"a third", 1000000, 3000000, 333},
        {"done", 3000000, 3000000, 1000},
        {"more than announced", 600, 500, 1000},
        {"sizes near the type's end", kHuge / 2, kHuge, 500},
    };
    for (const Case& c : cases) {
        const ProgressBarLook look = ScaleProgress(c.received, c.total);
        EXPECT_EQ(look.maximum, 1000) << c.name;
        EXPECT_EQ(look.position, c.position) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
