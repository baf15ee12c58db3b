/*
 * Shows a RowList as a flat table of four columns and registers itself as the list's listener. The
 * list's reset, insert, remove and change notices become Qt's begin/end calls and dataChanged.
 * Display text comes from RowKey for each column. Text colour comes from the given rule, or
 * otherwise from RowColourName, and becomes a QColor when ColorFromName knows the name.
 */
#include "ui/window/RowListModel.h"

#include <QColor>

#include "core/CatalogueConstants.h"
#include "ui/GbkText.h"

namespace kestrova {

RowListModel::RowListModel(const RowList& rows, QStringList headers, QObject* parent)
    : RowListModel(rows, std::move(headers), nullptr, parent) {}

RowListModel::RowListModel(const RowList& rows, QStringList headers, ColourRule colour,
                           QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      headers_(std::move(headers)),
      colour_(std::move(colour)) {
    // The destructor clears this listener again, so the list's notices stop once the model is
    // gone.
    rows_.SetListener(this);
}

RowListModel::~RowListModel() {
    rows_.SetListener(nullptr);
}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    // A row past the list's end yields an empty value instead of reading out of range.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) {
        return {};
    }
    const RowView row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        return ToQt(RowKey(row, index.column()));
    }
    if (role == Qt::ForegroundRole) {
        // An unknown colour name gives an empty value, and the view then draws the row in its
        // default text colour.
        const auto rgb = ColorFromName(colour_ ? colour_(row) : RowColourName(row));
        return rgb ? QColor(rgb->r, rgb->g, rgb->b) : QVariant();
    }
    return {};
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size()) {
        return headers_[section];
    }
    return {};
}

void RowListModel::BeforeReset() {
    beginResetModel();
}

void RowListModel::AfterReset() {
    endResetModel();
}

void RowListModel::BeforeInsert(std::size_t position) {
    // Each notice covers one row: first and last are the same position, so an insert at 3
    // announces rows 3 to 3.
    beginInsertRows({}, static_cast<int>(position), static_cast<int>(position));
}

void RowListModel::AfterInsert() {
    endInsertRows();
}

void RowListModel::BeforeRemove(std::size_t position) {
    beginRemoveRows({}, static_cast<int>(position), static_cast<int>(position));
}

void RowListModel::AfterRemove() {
    endRemoveRows();
}

void RowListModel::RowChanged(std::size_t position) {
    // Spans columns 0 to 3, all four that columnCount reports, so hidden columns are refreshed
    // too.
    emit dataChanged(index(static_cast<int>(position), 0), index(static_cast<int>(position), 3));
}

}  // namespace kestrova
