/*
 * Adapts a CellGrid to a Qt table model. The grid tells the model of a reset or a changed cell
 * through its listener, which the model turns into Qt's reset and dataChanged signals. A cell's
 * text comes either from the painter, for every role it answers, or from parsing the cell's record
 * for the display role alone.
 */
#include "ui/window/CellGridModel.h"

#include <QColor>
#include <QFont>

#include "core/CellRecord.h"
#include "ui/GbkText.h"

namespace kestrova {

CellGridModel::CellGridModel(const CellGrid& grid, QObject* parent)
    : CellGridModel(grid, nullptr, parent) {}

CellGridModel::CellGridModel(const CellGrid& grid, Painter painter, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), painter_(std::move(painter)) {
    // The grid calls back into the model from now on; the destructor unhooks it, so the grid is
    // not left calling a destroyed model.
    grid_.SetListener(this);
}

CellGridModel::~CellGridModel() {
    grid_.SetListener(nullptr);
}

int CellGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, and every cell has no children.
    return parent.isValid() ? 0 : grid_.RowCount();
}

int CellGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CellGrid::kColumns;
}

std::string_view CellGridModel::Record(const QModelIndex& index) const {
    return grid_.Cell(index.column(), index.row());
}

QVariant CellGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // With a painter, the record is not parsed here at all; the painter decides every role.
    if (painter_) {
        return PaintedData(index, role);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const std::string_view record = Record(index);
    if (record.empty()) {
        return {};
    }
    // A picture cell shows its stem and title, a caption cell its caption; a record of another
    // shape shows as it is rather than failing a paint.
    const std::size_t tab = record.find('\t');
    const std::string_view content =
        tab == std::string_view::npos ? record : record.substr(tab + 1);
    const std::size_t bar = content.find('|');
    if (bar == std::string_view::npos) {
        return ToQt(content);
    }
    const std::size_t bar2 = content.find('|', bar + 1);
    const std::string_view title = content.substr(
        bar + 1, bar2 == std::string_view::npos ? std::string_view::npos : bar2 - bar - 1);
    return ToQt(RowCaption(content.substr(0, bar), title));
}

QVariant CellGridModel::PaintedData(const QModelIndex& index, int role) const {
    // Any other role, such as the background, is left to the view's defaults.
    if (role != Qt::DisplayRole && role != Qt::ForegroundRole && role != Qt::FontRole) {
        return {};
    }
    const std::optional<CellPaint> paint = painter_(index.column(), index.row());
    if (!paint) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return ToQt(paint->text);
        case Qt::ForegroundRole:
            return QColor(paint->colour.r, paint->colour.g, paint->colour.b);
        default: {
            QFont font;  // only the weight is set, so the view's own font fills in the rest
            font.setBold(paint->bold);
            return font;
        }
    }
}

void CellGridModel::BeforeReset() {
    // BeforeReset and AfterReset come from the grid in pairs around a change of all its cells,
    // matching Qt's begin and end of a reset.
    beginResetModel();
}

void CellGridModel::AfterReset() {
    endResetModel();
}

void CellGridModel::CellChanged(int column, int row) {
    // The grid names a cell by column then row, Qt's index by row then column.
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

}  // namespace kestrova
