/*
 * Watches a list's viewport for left-button presses and releases. It remembers the pressed row as
 * a persistent index and, on release, reports that row's current position. Every event is passed
 * on, so the view still selects and scrolls as usual.
 */
#include "ui/window/PressedRowClicks.h"

#include <QMouseEvent>

namespace kestrova {

PressedRowClicks::PressedRowClicks(QAbstractItemView* view, OnClick onClick)
    : QObject(view), view_(view), onClick_(std::move(onClick)) {
    view->viewport()->installEventFilter(this);
}

bool PressedRowClicks::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) {
        return false;  // a double click's second press starts no click of its own
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        pressed_ = view_->indexAt(mouse->position().toPoint());
        pressedOnRow_ = pressed_.isValid();
        return false;
    }
    // A release that follows a press on empty space, or no press at all, reports nothing.
    if (!pressedOnRow_) {
        return false;
    }
    pressedOnRow_ = false;
    if (pressed_.isValid()) {  // not taken away meanwhile
        onClick_(static_cast<std::size_t>(pressed_.row()));
    }
    return false;
}

}  // namespace kestrova
