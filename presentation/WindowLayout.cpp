/*
 * Plain arithmetic for the window's geometry rules, with no state kept between calls.
 */
#include "presentation/WindowLayout.h"

#include <algorithm>

namespace kestrova {

// Example: an outer width of 963 and a grid width of 940 give columns 230 wide and check boxes at
// 643, 763 and 863.
ResizeLayout LayoutForResize(int windowOuterWidth, int gridWidth) {
    // C++ division truncates toward zero, as the column rule asks.
    return {(gridWidth - 20) / 4, windowOuterWidth - 320, windowOuterWidth - 200,
            windowOuterWidth - 100};
}

SloganGeometry SloganLabelGeometry(std::size_t captionBytes, int pictureWidth) {
    const int width = static_cast<int>(captionBytes) * 11;
    return {pictureWidth - width - 10, width};
}

Rect ProgressBarInPanel(Rect panel) {
    return {panel.left, panel.top, panel.width - 15, panel.height};
}

Size ClientSizeInsideFrame(Size outer, int left, int top, int right, int bottom) {
    return {std::max(outer.width - left - right, 1), std::max(outer.height - top - bottom, 1)};
}

}  // namespace kestrova
