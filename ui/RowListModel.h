/*
 * Exposes a RowList to Qt item views as a table of rows with caption and sub-item columns, and
 * follows changes to the list through the privately inherited RowList::Listener hooks.
 */
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "core/RowList.h"

namespace kestrova {

// A Qt table model over a row list: column 0 the caption, column k the sub-item k - 1.
class RowListModel : public QAbstractTableModel, private RowList::Listener {
  public:
    RowListModel(const RowList& rows, QStringList headers, QObject* parent = nullptr);
    ~RowListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void BeforeReset() override;
    void AfterReset() override;
    void BeforeInsert(std::size_t position) override;
    void AfterInsert() override;
    void BeforeRemove(std::size_t position) override;
    void AfterRemove() override;
    void RowChanged(std::size_t position) override;

    // Held by reference: the list must outlive the model, which does not own it.
    const RowList& rows_;
    QStringList headers_;
};

}  // namespace kestrova
