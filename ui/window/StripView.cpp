/*
 * Keeps a row of flat checkable buttons on the host in step with a ButtonStrip by comparing its
 * revisions. Sync does nothing when the strip's revision is the one last shown. On the first sync,
 * or when the layout revision moved, Rebuild makes every widget anew and every button is restyled;
 * otherwise only buttons whose ChangedAt is newer than the shown revision are restyled. A click
 * goes to onClick_ with the button's index, after which the button's checked state is set back
 * from the strip.
 */
#include "ui/window/StripView.h"

#include "ui/Fonts.h"
#include "ui/GbkText.h"

namespace kestrova {

void StripView::Sync() {
    if (synced_ && shownRevision_ == strip_.revision()) {
        return;
    }
    // A rebuild is needed on the first sync as well as on any layout change.
    const bool rebuild = !synced_ || shownLayout_ != strip_.layoutRevision();
    if (rebuild) {
        Rebuild();
    }
    // Both sizes bound the loop, and null entries, for buttons beyond reach, are skipped.
    for (std::size_t i = 0; i < strip_.size() && i < widgets_.size(); ++i) {
        if (widgets_[i] != nullptr && (rebuild || strip_.ChangedAt(i) > shownRevision_)) {
            ShowLook(i);
        }
    }
    synced_ = true;
    shownRevision_ = strip_.revision();
    shownLayout_ = strip_.layoutRevision();
}

void StripView::Rebuild() {
    for (QPushButton* w : widgets_) {
        if (w != nullptr) {
            w->hide();
            // The old buttons are hidden at once and deleted later by the event loop.
            w->deleteLater();
        }
    }
    widgets_.clear();
    widgets_.reserve(strip_.size());
    for (std::size_t i = 0; i < strip_.size(); ++i) {
        const StripButton& b = strip_[i];
        // A button at or beyond kStripReach keeps a null entry, so the widgets' indices still
        // match the strip's.
        if (b.left >= kStripReach) {
            widgets_.push_back(nullptr);
            continue;
        }
        auto* w = new QPushButton(ToQt(b.caption), host_);
        w->setFlat(true);
        w->setCheckable(true);
        w->setFocusPolicy(Qt::NoFocus);
        w->setGeometry(b.left, b.top, b.width, b.height);
        // The lambda holds the button's index. The bounds and null checks cover a strip that
        // shrank, or an entry that became null, during onClick_.
        QObject::connect(w, &QPushButton::clicked, host_, [this, i] {
            onClick_(i);
            // The click toggled the checkable button on its own; the strip's state decides,
            // also when the click changed nothing and the sync had nothing to redraw.
            if (i < widgets_.size() && i < strip_.size() && widgets_[i] != nullptr) {
                widgets_[i]->setChecked(strip_[i].down);
            }
        });
        widgets_.push_back(w);
    }
}

void StripView::ShowLook(std::size_t index) {
    const StripButton& b = strip_[index];
    QPushButton* w = widgets_[index];
    w->setChecked(b.down);
    if (const QString caption = ToQt(b.caption); w->text() != caption) {
        w->setText(caption);
    }
    // A positive fontPoints is multiplied by 4/3 in integer math (9 gives 12, 10 gives 13) and
    // used for the font. Otherwise a positive fontPixels is used, and failing that 13.
    const QFont font = b.fontPoints > 0 ? SongtiFont(b.fontPoints * 4 / 3, b.bold)
                                        : SongtiFont(b.fontPixels > 0 ? b.fontPixels : 13, b.bold);
    // The font, the caption and the text colour are set only when they differ, so restyling an
    // unchanged button sets none of them again.
    if (w->font() != font) {
        w->setFont(font);
    }
    QPalette palette = w->palette();
    const QColor colour = b.red ? QColor(255, 0, 0) : QColor(0, 0, 0);
    if (palette.color(QPalette::ButtonText) != colour) {
        palette.setColor(QPalette::ButtonText, colour);
        w->setPalette(palette);
    }
    // Visibility is applied on every restyle, so a button the strip hides keeps its widget and its
    // index.
    w->setVisible(b.visible);
}

}  // namespace kestrova
