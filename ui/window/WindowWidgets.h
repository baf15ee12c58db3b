#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <string_view>

namespace kestrova {

// The window's plain building blocks, as its panels are drawn: GBK captions, fixed places.

// A panel of a fixed height (none when 0), filled with a colour when one is given.
QFrame* MakePanel(QWidget* parent, int height, const QColor* colour);
QLabel* MakeLabel(QWidget* parent, std::string_view gbk, QRect geometry, const QFont& font,
                  const QColor& colour);
// A text box of fixed size that wraps words and cuts what does not fit at its edge.
QLabel* MakeBoxLabel(QWidget* parent, std::string_view gbk, QRect geometry, const QFont& font,
                     const QColor& colour);
QPushButton* MakeFlatButton(QWidget* parent, std::string_view gbk, QRect geometry, bool checkable);

}  // namespace kestrova
