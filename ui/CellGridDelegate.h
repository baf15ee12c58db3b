#pragma once

#include <QStyledItemDelegate>

#include "presentation/MainWindowState.h"

namespace kestrova {

// Paints the picture grid's cells itself: colour and weight from the cell's record and the
// window's state, the text in one line at the cell's top-left, not clipped to the cell; no
// grid lines, focus frame or selection.
class CellGridDelegate : public QStyledItemDelegate {
  public:
    CellGridDelegate(MainWindowState& state, const CellGrid& grid, bool hoverCounts,
                     QObject* parent = nullptr)
        : QStyledItemDelegate(parent), state_(state), grid_(grid), hoverCounts_(hoverCounts) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    MainWindowState& state_;
    const CellGrid& grid_;
    bool hoverCounts_;
};

}  // namespace kestrova
