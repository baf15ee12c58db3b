#include "ui/window/ScrollAnchor.h"

#include <QScrollBar>
#include <algorithm>

namespace kestrova {

ScrollAnchor::ScrollAnchor(QAbstractItemView* view) : QObject(view), view_(view) {
    QAbstractItemModel* model = view->model();
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!scheduled_) {
            NoteTopRow();
        }
    });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                if (topRow_ >= 0 && !reset_ && first <= topRow_) {
                    topRow_ += last - first + 1;
                    ScheduleScroll();
                }
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (topRow_ >= 0 && !reset_ && first < topRow_) {
                    // Rows removed from the top row on take it away: the next row stands in.
                    topRow_ -= std::min(last, topRow_ - 1) - first + 1;
                    ScheduleScroll();
                }
            });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (topRow_ >= 0) {
            reset_ = true;
            ScheduleScroll();
        }
    });
}

void ScrollAnchor::NoteTopRow() {
    topRow_ = -1;
    if (!view_ || view_->verticalScrollBar()->value() == 0) {
        return;  // at the very top: new rows show at the top
    }
    const QModelIndex top = view_->indexAt(QPoint(1, 1));
    if (top.isValid()) {
        topRow_ = top.row();
        topKey_ = RowKey(topRow_);
    }
}

void ScrollAnchor::ScheduleScroll() {
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    // After the view has taken in the whole run of changes.
    QMetaObject::invokeMethod(
        this, [this] { Scroll(); }, Qt::QueuedConnection);
}

void ScrollAnchor::Scroll() {
    scheduled_ = false;
    if (!view_) {
        return;
    }
    if (reset_) {
        reset_ = false;
        FindAfterReset();
    } else if (const QModelIndex row = view_->model()->index(topRow_, 0); row.isValid()) {
        view_->scrollTo(row, QAbstractItemView::PositionAtTop);
    }
    NoteTopRow();
}

void ScrollAnchor::FindAfterReset() {
    const QAbstractItemModel* model = view_->model();
    const int rows = model->rowCount();
    // A reload of the same category leaves the row where it was or near it: look there first,
    // then outwards, but not through a whole other category of a hundred thousand cells.
    constexpr int kFarthest = 1000;
    for (int distance = 0; distance <= kFarthest; ++distance) {
        for (const int row : {topRow_ - distance, topRow_ + distance}) {
            if (row >= 0 && row < rows && RowKey(row) == topKey_) {
                view_->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtTop);
                return;
            }
        }
    }
    view_->scrollToTop();
}

QString ScrollAnchor::RowKey(int row) const {
    const QAbstractItemModel* model = view_->model();
    QString key;
    for (int column = 0; column < model->columnCount(); ++column) {
        key += model->index(row, column).data().toString();
        key += QChar(0x1F);  // a separator no caption holds
    }
    return key;
}

}  // namespace kestrova
