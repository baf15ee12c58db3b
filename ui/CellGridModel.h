#pragma once

#include <QAbstractTableModel>

#include "core/CellGrid.h"

namespace kestrova {

// A Qt table model over a four-column cell grid: no widget or item object per cell, so a grid
// of 100,000 cells costs only its texts. Follows the grid through its listener.
class CellGridModel : public QAbstractTableModel, private CellGrid::Listener {
  public:
    explicit CellGridModel(CellGrid& grid, QObject* parent = nullptr);
    ~CellGridModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The cell's record text, GBK, for the painting and the clicks.
    std::string_view Record(const QModelIndex& index) const;

  private:
    void BeforeReset() override;
    void AfterReset() override;
    void CellChanged(int column, int row) override;

    CellGrid& grid_;
};

}  // namespace kestrova
