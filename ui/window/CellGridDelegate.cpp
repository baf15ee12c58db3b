/*
 * Paints one grid cell from its model: the cell is cleared to the base colour, then its text drawn
 * in one line with its baseline one ascent below the cell's top-left corner.
 */
#include "ui/window/CellGridDelegate.h"

#include <QPainter>

namespace kestrova {

void CellGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QVariant text = index.data(Qt::DisplayRole);
    if (!text.isValid()) {
        return;  // an empty cell or a text without a tab is left unpainted
    }
    painter->save();
    painter->fillRect(option.rect, option.palette.base());
    QFont font = option.font;
    font.setBold(index.data(Qt::FontRole).value<QFont>().bold());
    painter->setFont(font);
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    // Without the clip, a long text runs on to the right past its cell; save and restore keep this
    // from the next cell.
    painter->setClipping(false);
    const QFontMetrics metrics(font);
    painter->drawText(option.rect.topLeft() + QPoint(0, metrics.ascent()), text.toString());
    painter->restore();
}

}  // namespace kestrova
