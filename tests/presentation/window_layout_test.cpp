/*
 * Table tests for pure layout arithmetic: check-box placement and grid column width on resize, the
 * splash slogan's box, the progress bar inside its panel, the client size inside a window frame,
 * and WheelSteps, which accumulates wheel deltas into whole steps. Each case pairs inputs with the
 * numbers the functions must return.
 */
#include <gtest/gtest.h>

#include <vector>

#include "presentation/WheelSteps.h"
#include "presentation/WindowLayout.h"

namespace kestrova {
namespace {

// The cases place the boxes at outer minus 320, 200 and 100. The column width is (grid − 20) / 4
// with C++ truncation. For example 1000/700 gives 680, 800, 900 and 170, and grid 701 gives 681 /
// 4 = 170.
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

// Width is 30 bytes × 11 = 330. The right edge is 10 pixels in from kSplashWidth, so left is
// kSplashWidth − 340.
TEST(WindowLayout, SloganIsElevenPixelsPerByteEndingTenPixelsFromTheEdge) {
    const SloganGeometry thirty = SloganLabelGeometry(30, kSplashWidth);
    EXPECT_EQ(thirty.width, 330);
    EXPECT_EQ(thirty.left + thirty.width, kSplashWidth - 10);
    EXPECT_EQ(thirty.left, 128);
}

// Only the width changes, 500 − 15 = 485; position and height come from the panel.
TEST(WindowLayout, ProgressBarIsFifteenPixelsNarrowerThanItsPanel) {
    const Rect bar = ProgressBarInPanel({650, 2, 500, 17});
    EXPECT_EQ(bar.left, 650);
    EXPECT_EQ(bar.top, 2);
    EXPECT_EQ(bar.width, 485);
    EXPECT_EQ(bar.height, 17);
}

// Client size is kMainWidth × kMainHeight less the frame edges. Borders of 1+1 and 24+1 take off 2
// and 25; 600+600 clamps the width to 1.
TEST(WindowLayout, TheStatedSizeIsTheOuterSize) {
    struct Case {
        int left, top, right, bottom;
        Size client;
    } cases[] = {
        {0, 0, 0, 0, {963, 742}},    // no frame reported (yet)
        {1, 24, 1, 1, {961, 717}},   // a window manager's title bar and border
        {600, 0, 600, 0, {1, 742}},  // never below one pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ClientSizeInsideFrame({kMainWidth, kMainHeight}, c.left, c.top, c.right, c.bottom),
            c.client);
    }
}

// Take adds the delta to a leftover, returns the whole kWheelNotch steps it holds and keeps the
// rest. Eight 15s reach 120 on the eighth call. A delta against the leftover's sign drops it: 100
// then −30 leaves −30, and −90 then makes −120, which returns −1.
TEST(WheelStepsTest, SmallDeltasAddUpToWholeStepsInEitherDirection) {
    struct Case {
        const char* name;
        std::vector<int> deltas;
        std::vector<int> steps;  // returned for each delta
    } cases[] = {
        {"classic notches", {120, -240}, {1, -2}},
        {"touchpad eighths", {15, 15, 15, 15, 15, 15, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"a fast swipe", {400}, {3}},
        {"turning back drops the leftover", {100, -30, -90}, {0, 0, -1}},
        {"nothing", {0}, {0}},
    };
    for (const Case& c : cases) {
        WheelSteps wheel;
        std::vector<int> got;
        for (int d : c.deltas) {
            got.push_back(wheel.Take(d, kWheelNotch));
        }
        EXPECT_EQ(got, c.steps) << c.name;
    }
    // With a step of 56, two 30s make 60: one row, 4 kept.
    WheelSteps pixels;
    EXPECT_EQ(pixels.Take(30, 56), 0);
    EXPECT_EQ(pixels.Take(30, 56), 1) << "pixels add up to a row of 56";
    WheelSteps device;
    // With no pixel delta, −240 counts as two notches. Otherwise pixels are divided by the row
    // height: −48 / 24 = −2.
    EXPECT_EQ(device.Rows(0, -240, 24), -2) << "no pixels: notches";
    EXPECT_EQ(device.Rows(-48, -15, 24), -2) << "pixels where the device gives them";
}

}  // namespace
}  // namespace kestrova
