#pragma once

#include <cstddef>

namespace kestrova {

// Geometry rules of the main window and the splash that are not plain fixed numbers.

// The main window is resized: the four equal columns of both cell grids and the left edges
// of the three check boxes over the tab row, from the window's outer width.
struct ResizeLayout {
    int gridColumnWidth;
    int chkSelfLeft;
    int chkChineseLeft;
    int chkPlaySndLeft;
};
ResizeLayout LayoutForResize(int windowOuterWidth, int gridWidth);

// The splash slogan label: 11 pixels per byte of its GBK caption, ending 10 pixels from the
// right edge of the splash picture.
struct SloganGeometry {
    int left;
    int width;
};
SloganGeometry SloganLabelGeometry(std::size_t captionBytes, int pictureWidth);

// The queue's progress bar sits in status panel 3: at its left and top, 15 pixels narrower,
// as high as the panel.
struct Rect {
    int left, top, width, height;
};
Rect ProgressBarInPanel(Rect panel);

// The window's stated size is its outer size, frame included. The client area it leaves inside
// a frame of the given widths (left, top, right, bottom); never below 1 by 1.
struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};
Size ClientSizeInsideFrame(Size outer, int left, int top, int right, int bottom);

// Sizes the window is built with.
inline constexpr int kMainWidth = 963;
inline constexpr int kMainHeight = 742;
inline constexpr int kStatusPanelWidths[4] = {200, 150, 300, 500};
inline constexpr int kSplashWidth = 468;
inline constexpr int kSplashHeight = 312;
inline constexpr int kSloganTop = 280;
inline constexpr int kSloganHeight = 21;
inline constexpr int kGridRowHeight = 24;

}  // namespace kestrova
