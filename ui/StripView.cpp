/*
 * Keeps the flat buttons on the host in step with the strip. A new layout revision replaces all
 * the widgets, and every call then copies each button's down state, caption, font, colour and
 * visibility.
 */
#include "ui/StripView.h"

#include "ui/Fonts.h"
#include "ui/GbkText.h"

namespace kestrova {

void StripView::Sync() {
    if (revision_ != strip_.layoutRevision()) {
        revision_ = strip_.layoutRevision();
        for (QPushButton* w : widgets_) {
            w->hide();
            // Hidden now and deleted from the event loop later.
            w->deleteLater();
        }
        widgets_.clear();
        for (std::size_t i = 0; i < strip_.size(); ++i) {
            const StripButton& b = strip_[i];
            auto* w = new QPushButton(ToQt(b.caption), host_);
            w->setFlat(true);
            w->setCheckable(true);
            w->setFocusPolicy(Qt::NoFocus);
            w->setGeometry(b.left, b.top, b.width, b.height);
            // Captures the index, so a click reports the strip position the button had at rebuild
            // time.
            QObject::connect(w, &QPushButton::clicked, host_, [this, i] { onClick_(i); });
            widgets_.push_back(w);
        }
    }
    for (std::size_t i = 0; i < strip_.size() && i < widgets_.size(); ++i) {
        const StripButton& b = strip_[i];
        QPushButton* w = widgets_[i];
        // The click toggles a checkable button on its own; the strip's state decides.
        w->setChecked(b.down);
        w->setText(ToQt(b.caption));
        // Points become pixels at four thirds (12 pt gives 16 px); when neither size is set, 13 px
        // is used.
        QFont font = b.fontPoints > 0 ? SongtiFont(b.fontPoints * 4 / 3, b.bold)
                                      : SongtiFont(b.fontPixels > 0 ? b.fontPixels : 13, b.bold);
        w->setFont(font);
        QPalette palette = w->palette();
        palette.setColor(QPalette::ButtonText, b.red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        w->setPalette(palette);
        w->setVisible(b.visible);
    }
}

}  // namespace kestrova
