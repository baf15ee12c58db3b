/*
 * Builds a status bar 19 pixels high with three text panels and a progress panel, placed by hand
 * side by side from kStatusPanelWidths, and redraws them from the state. Sync sets the first two
 * texts when the frame's changes moved, and the third text and the progress bar when the queue's
 * changes moved.
 */
#include "ui/window/StatusBarView.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "presentation/WindowLayout.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"

namespace kestrova {

StatusBarView::StatusBarView(QWidget* window, MainWindowState& state)
    : state_(state), bar_(Named(new QStatusBar(window), "statusBar")) {
    bar_->setFixedHeight(19);
    bar_->setSizeGripEnabled(false);
    // The panels keep their widths and are cut at the window's edge, as a classic status bar's
    // are; placed by hand so they never force a minimum window width.
    bar_->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QWidget(bar_);
    strip->setMinimumWidth(0);
    strip->setFixedHeight(19);
    const std::array<const char*, 3> roles = {"statusPanel1", "statusPanel2", "statusPanel3"};
    int left = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        texts_[i] = Named(new QLabel(strip), roles[i]);
        // Each label is 2 pixels narrower than its panel, leaving a gap before the next one, while
        // left advances by the full panel width.
        texts_[i]->setGeometry(left, 0, kStatusPanelWidths[i] - 2, 19);
        texts_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        texts_[i]->setFont(SansFont(12));
        left += kStatusPanelWidths[i];
    }
    auto* progressPanel = Named(new QWidget(strip), "progressPanel");
    progressPanel->setGeometry(left, 0, kStatusPanelWidths[3], 19);
    progress_ = Named(new QProgressBar(progressPanel), "progressBar");
    progress_->setTextVisible(false);
    // The range 0 to 100 holds only until the first queue sync sets the queue's own maximum.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    // ProgressBarInPanel places the bar inside the panel, given the panel's rectangle at the
    // origin.
    const Rect inside = ProgressBarInPanel({0, 0, progressPanel->width(), progressPanel->height()});
    progress_->setGeometry(inside.left, inside.top, inside.width, inside.height);
    bar_->addWidget(strip, 1);
}

void StatusBarView::Sync() {
    if (frameDrawn_.Moved(state_.Frame().Changes())) {
        for (std::size_t i = 0; i < 2; ++i) {
            texts_[i]->setText(ToQt(state_.Frame().StatusPanel(i)));
        }
    }
    if (queueDrawn_.Moved(state_.Queue().Changes())) {
        const DownloadQueuePanel& queue = state_.Queue();
        texts_[2]->setText(ToQt(queue.StatusText()));
        // The maximum is set before the value because QProgressBar ignores a value outside its
        // current range, which would drop a position past the old maximum.
        progress_->setMaximum(queue.ProgressBar1().maximum);
        progress_->setValue(queue.ProgressBar1().position);
    }
}

}  // namespace kestrova
