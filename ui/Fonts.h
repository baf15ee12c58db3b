#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace kestrova {

// The window fonts by the names the layout uses, mapped to what a Linux desktop has: "宋体"
// to SimSun when present, else a CJK serif face; "MS Sans Serif" to a CJK sans face, else the
// default sans face. Sizes are pixel heights. Where the face chosen writes Chinese, it alone
// draws the text: every text of the program's own and of the catalogue is GBK, which such a face
// covers.
QFont SongtiFont(int pixelHeight, bool bold = false);
QFont SansFont(int pixelHeight, bool bold = false);

// For a widget that shows text from outside the catalogue (a file name, what the user types):
// from the first time `text` holds a character the widget's font lacks, other fonts fill in for
// it, as usual. Until then the one face draws it, which costs nothing to set up.
void FillInWhenMissing(QWidget& widget, const QString& text);

// The window colours.
inline const QColor kPanelBlue(98, 154, 238);         // Panel2, the splash slogan, the busy popup
inline const QColor kCategoryBarBlue(192, 215, 248);  // Panel3
inline const QColor kPagerBlue(238, 244, 253);        // Panel6
inline const QColor kSilver(192, 192, 192);           // Panel4

}  // namespace kestrova
