/*
 * Paints one cell of the picture grid. It reads the record from the grid and takes the current
 * category's download marks. PaintCell then decides text, colour and weight, and the text is drawn
 * over the cell's base colour.
 */
#include "ui/CellGridDelegate.h"

#include <QPainter>

#include "presentation/CellPainting.h"
#include "ui/GbkText.h"

namespace kestrova {

void CellGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const std::string_view record = grid_.Cell(index.column(), index.row());
    const std::size_t category = static_cast<std::size_t>(state_.catalogue.CurrentCategory);
    static const std::optional<TextList> kNoMarks;
    // A current category past the end of the marks list paints with no marks instead of indexing
    // beyond it.
    const std::optional<TextList>& marks = category < state_.catalogue.DownloadMarks.size()
                                               ? state_.catalogue.DownloadMarks[category]
                                               : kNoMarks;
    const bool hovered =
        hoverCounts_ && index.column() == state_.HoverCol && index.row() == state_.HoverRow;
    const std::optional<CellPaint> paint = PaintCell(record, marks, hovered);
    if (!paint) {
        return;  // an empty cell or a text without a tab is left unpainted
    }
    painter->save();
    painter->fillRect(option.rect, option.palette.base());
    QFont font = option.font;
    font.setBold(paint->bold);
    painter->setFont(font);
    painter->setPen(QColor(paint->colour.r, paint->colour.g, paint->colour.b));
    painter->setClipping(false);
    const QFontMetrics metrics(font);
    // Baseline at top plus ascent puts the text's top on the cell's top edge; with clipping off it
    // may run into the next cell.
    painter->drawText(option.rect.topLeft() + QPoint(0, metrics.ascent()), ToQt(paint->text));
    painter->restore();
}

}  // namespace kestrova
