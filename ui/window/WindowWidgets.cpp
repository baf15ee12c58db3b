/*
 * Factories for the window's frames, labels and flat buttons: each is made as a child of the given
 * parent, set at a fixed place or height, with its caption converted from GBK through ToQt.
 */
#include "ui/window/WindowWidgets.h"

#include "ui/GbkText.h"

namespace kestrova {

QFrame* MakePanel(QWidget* parent, int height, const QColor* colour) {
    auto* panel = new QFrame(parent);
    // A height of 0 or less sets no fixed height, so the layout decides the panel's height.
    if (height > 0) {
        panel->setFixedHeight(height);
    }
    if (colour) {
        // Without auto-fill the palette's window colour would not be painted behind the panel.
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, *colour);
        panel->setPalette(palette);
    }
    return panel;
}

QLabel* MakeLabel(QWidget* parent, std::string_view gbk, QRect geometry, const QFont& font,
                  const QColor& colour) {
    auto* label = new QLabel(ToQt(gbk), parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setGeometry(geometry);
    return label;
}

QLabel* MakeBoxLabel(QWidget* parent, std::string_view gbk, QRect geometry, const QFont& font,
                     const QColor& colour) {
    QLabel* label = MakeLabel(parent, gbk, geometry, font, colour);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Fixing the size stops word wrapping from growing the label, so longer text is cut at the
    // box's edge.
    label->setFixedSize(geometry.size());
    return label;
}

QPushButton* MakeFlatButton(QWidget* parent, std::string_view gbk, QRect geometry, bool checkable) {
    auto* button = new QPushButton(ToQt(gbk), parent);
    button->setFlat(true);
    button->setCheckable(checkable);
    button->setGeometry(geometry);
    return button;
}

}  // namespace kestrova
