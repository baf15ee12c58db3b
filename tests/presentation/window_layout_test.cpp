#include <gtest/gtest.h>

#include "presentation/WindowLayout.h"

namespace kestrova {
namespace {

TEST(WindowLayout, ResizePlacesCheckBoxesAndSplitsGridColumns) {
    struct Case {
        int outer, grid, column, self, chinese, sound;
    } cases[] = {
        {1000, 700, 170, 680, 800, 900},
        {963, 701, 170, 643, 763, 863},  // the division is truncated
        {963, 23, 0, 643, 763, 863},
        {300, 19, 0, -20, 100, 200},  // (19 - 20) / 4 truncates toward zero
    };
    for (const Case& c : cases) {
        const ResizeLayout layout = LayoutForResize(c.outer, c.grid);
        EXPECT_EQ(layout.gridColumnWidth, c.column) << c.outer << "/" << c.grid;
        EXPECT_EQ(layout.chkSelfLeft, c.self);
        EXPECT_EQ(layout.chkChineseLeft, c.chinese);
        EXPECT_EQ(layout.chkPlaySndLeft, c.sound);
    }
}

TEST(WindowLayout, SloganIsElevenPixelsPerByteEndingTenPixelsFromTheEdge) {
    const SloganGeometry thirty = SloganLabelGeometry(30, kSplashWidth);
    EXPECT_EQ(thirty.width, 330);
    EXPECT_EQ(thirty.left + thirty.width, kSplashWidth - 10);
    EXPECT_EQ(thirty.left, 128);
}

TEST(WindowLayout, ProgressBarIsFifteenPixelsNarrowerThanItsPanel) {
    const Rect bar = ProgressBarInPanel({650, 2, 500, 17});
    EXPECT_EQ(bar.left, 650);
    EXPECT_EQ(bar.top, 2);
    EXPECT_EQ(bar.width, 485);
    EXPECT_EQ(bar.height, 17);
}

}  // namespace
}  // namespace kestrova
