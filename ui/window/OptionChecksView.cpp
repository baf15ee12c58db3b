/*
 * Builds the three option check boxes on the window widget and keeps them in step with the state.
 * Each user press or click goes through the handle callback to a state handler. Sync then redraws
 * from three change counts: the frame's count for the boxes' places, the options' count for the
 * two visible ticks, and the zone's count for the hidden switch. Each group is touched only when
 * its own panel has moved.
 */
#include "ui/window/OptionChecksView.h"

#include <QCheckBox>

#include "core/Texts.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"

namespace kestrova {

OptionChecksView::OptionChecksView(QWidget* window, MainWindowState& state, HandleEvent handle)
    : QObject(window), state_(state), handle_(std::move(handle)) {
    const QFont font = SongtiFont(13, true);
    auto make = [&](std::string_view caption, const char* role) {
        auto* check = Named(new QCheckBox(ToQt(caption), window), role);
        check->setFont(font);
        QPalette palette = check->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        check->setPalette(palette);
        // Sized once to its caption; Sync only moves the boxes afterwards and never resizes them.
        check->resize(check->sizeHint());
        // Raised above the window's earlier children, such as the tab row built before this view,
        // so the boxes are not drawn under it.
        check->raise();
        return check;
    };
    zoneMode_ = make(texts::kChkSelf, "zoneModeCheck");
    chineseNames_ = make(texts::kChkChinese, "chineseNamesCheck");
    playSound_ = make(texts::kChkPlaySnd, "playSoundCheck");
    zoneMode_->hide();  // the program alone ticks it; other handlers read it
    // The zone switch answers a press on its box; the program alone ticks and unticks it.
    connect(zoneMode_, &QCheckBox::pressed, this,
            [this] { handle_([this] { state_.ChkSelfMouseDown(); }); });
    connect(chineseNames_, &QCheckBox::clicked, this, [this](bool checked) {
        handle_([this, checked] { state_.Options().ChkChineseClick(checked); });
    });
    connect(playSound_, &QCheckBox::clicked, this, [this](bool checked) {
        handle_([this, checked] { state_.Options().ChkPlaySndClick(checked); });
    });
}

void OptionChecksView::Sync() {
    if (frameDrawn_.Moved(state_.Frame().Changes())) {
        const WindowFramePanel::CheckBoxLefts& lefts = state_.Frame().CheckBoxesLeft();
        // The top stays at 0; only the left edges come from the frame panel, so the boxes follow
        // the window's width along the tab row.
        zoneMode_->move(lefts.self, 0);
        chineseNames_->move(lefts.chinese, 0);
        playSound_->move(lefts.playSound, 0);
    }
    if (optionsDrawn_.Moved(state_.Options().Changes())) {
        chineseNames_->setChecked(state_.Options().ChineseName());
        playSound_->setChecked(state_.Options().PlaySound());
    }
    if (zoneDrawn_.Moved(state_.Zone().Changes())) {
        zoneMode_->setChecked(state_.Zone().ZoneMode());
    }
}

}  // namespace kestrova
