/*
 * A frameless tool window, parented to the main window, that shows the loading text in yellow on
 * panel blue. ShowAndPaint centres it over its owner and paints it before returning.
 */
#include "ui/dialogs/BusyPopup.h"

#include <QLabel>

#include "core/Texts.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"

namespace kestrova {

BusyPopup::BusyPopup(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint) {
    setFixedSize(185, 41);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPanelBlue);
    palette.setColor(QPalette::WindowText, Qt::yellow);
    setPalette(palette);
    auto* label = new QLabel(ToQt(texts::kLoadingText), this);
    label->setFont(SansFont(16, true));
    label->setPalette(palette);
    label->move(59, 14);
    label->adjustSize();
}

void BusyPopup::ShowAndPaint() {
    if (QWidget* owner = parentWidget()) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - rect().center());
    }
    show();
    // This paints at once rather than queuing an update, so the text is drawn before control goes
    // back to the caller.
    repaint();
}

}  // namespace kestrova
