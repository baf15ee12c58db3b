/*
 * Caches each tab's size and minimum size by its text, so the base tab bar measures a text once.
 * Passes wheel events on to the parents.
 */
#include "ui/CategoryTabBar.h"

#include <QEvent>

namespace kestrova {

QSize CategoryTabBar::tabSizeHint(int index) const {
    const QString text = tabText(index);
    const auto known = sizes_.constFind(text);
    if (known != sizes_.constEnd()) {
        return *known;
    }
    const QSize size = QTabBar::tabSizeHint(index);
    // Tabs sharing a text share one entry, so equal names cost one measurement.
    sizes_.insert(text, size);
    return size;
}

QSize CategoryTabBar::minimumTabSizeHint(int index) const {
    const QString text = tabText(index);
    const auto known = minimumSizes_.constFind(text);
    if (known != minimumSizes_.constEnd()) {
        return *known;
    }
    const QSize size = QTabBar::minimumTabSizeHint(index);
    minimumSizes_.insert(text, size);
    return size;
}

void CategoryTabBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Sizes depend on font and style, so either change drops the cache before the base class
        // lays out again.
        sizes_.clear();
        minimumSizes_.clear();
    }
    QTabBar::changeEvent(event);
}

void CategoryTabBar::wheelEvent(QWheelEvent* event) {
    event->ignore();  // not taken: the parents, and the window last, see it
}

}  // namespace kestrova
