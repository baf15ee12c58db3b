#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <string_view>

#include "core/RowList.h"

namespace kestrova {

// A Qt table model over a row list: column 0 the caption, column k the sub-item k - 1. Each
// row is drawn in the colour its list's rule names (by default the mark colour once ticked,
// else the normal colour).
class RowListModel : public QAbstractTableModel, private RowList::Listener {
  public:
    using ColourRule = std::function<std::string_view(RowView row)>;
    RowListModel(const RowList& rows, QStringList headers, QObject* parent = nullptr);
    RowListModel(const RowList& rows, QStringList headers, ColourRule colour,
                 QObject* parent = nullptr);
    ~RowListModel() override;
    Q_DISABLE_COPY_MOVE(RowListModel)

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

    const RowList& rows_;
    QStringList headers_;
    ColourRule colour_;
};

}  // namespace kestrova
