/*
 * Shows the wait cursor for exactly as long as the work runs while the window waits.
 */
#include "ui/ports/QtSlowWork.h"

#include <QApplication>

#include "ui/ports/WindowWait.h"

namespace kestrova {

void QtSlowWork::Run(const std::function<void()>& work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Its destructor restores the cursor on return and on a throw alike.
    struct RestoreCursor {
        RestoreCursor() = default;
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        RestoreCursor(const RestoreCursor&) = delete;
        RestoreCursor& operator=(const RestoreCursor&) = delete;
    } restore;
    RunWhileWindowWaits(work);
}

}  // namespace kestrova
