/*
 * Sizes the empty main window to its fixed size and centres it on the primary screen's free area.
 */
#include "ui/window/TopLevelWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "presentation/WindowLayout.h"

namespace kestrova {

TopLevelWindow::TopLevelWindow() {
    resize(kMainWidth, kMainHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

}  // namespace kestrova
