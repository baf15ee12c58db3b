#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <QPointer>
#include <QString>

namespace kestrova {

// Keeps a list or grid showing the same rows while the rows above them change: when rows are
// inserted or removed above the first visible row, or the model is reset (a category reloaded,
// a grid refilled), the view scrolls so that the row it showed at its top stays there. A view
// scrolled to its very top is left alone, so new rows appear at the top as they always did;
// after a reset without that row (another category), the view starts at the top.
//
// The row at the top is noted whenever the view scrolls, while the model is settled: the lists
// announce a batch of changes only after making them, when the old rows can no longer be read.
class ScrollAnchor : public QObject {
  public:
    // Follows the view's model; the view must have its model already.
    explicit ScrollAnchor(QAbstractItemView* view);

  private:
    void NoteTopRow();
    void ScheduleScroll();
    void Scroll();
    void FindAfterReset();
    QString RowKey(int row) const;

    QPointer<QAbstractItemView> view_;
    int topRow_ = -1;  // -1: the view is at its very top, or shows nothing
    QString topKey_;
    bool reset_ = false;      // the scheduled scroll looks for the row by its texts
    bool scheduled_ = false;  // one scroll after a run of changes
};

}  // namespace kestrova
