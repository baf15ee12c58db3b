#pragma once

#include <QStyledItemDelegate>

namespace kestrova {

// Paints the picture grid's cells as its model says (text, colour, weight, or nothing for a
// cell without data): the text in one line at the cell's top-left, not clipped to the cell; no
// grid lines, focus frame or selection.
class CellGridDelegate : public QStyledItemDelegate {
  public:
    explicit CellGridDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace kestrova
