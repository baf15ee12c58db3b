#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace kestrova {

// The window fonts by the names the layout uses, mapped to what a Linux desktop has: "宋体"
// to SimSun when present, else a CJK serif face; "MS Sans Serif" to the default sans face.
// Sizes are pixel heights.
QFont SongtiFont(int pixelHeight, bool bold = false);
QFont SansFont(int pixelHeight, bool bold = false);

// The window colours.
inline const QColor kPanelBlue(98, 154, 238);         // Panel2, the splash slogan, the busy popup
inline const QColor kCategoryBarBlue(192, 215, 248);  // Panel3
inline const QColor kPagerBlue(238, 244, 253);        // Panel6
inline const QColor kSilver(192, 192, 192);           // Panel4

}  // namespace kestrova
