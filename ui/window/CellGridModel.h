#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>

#include "core/CellGrid.h"
#include "presentation/CellPainting.h"

namespace kestrova {

// A Qt table model over a four-column cell grid: no widget or item object per cell, so a grid
// of 100,000 cells costs only its texts. Follows the grid through its listener.
//
// With a painter, each cell shows what the painter decides: its text, its colour (the
// foreground role) and its weight (the font role), or nothing at all. Without one, a cell
// shows its record's caption in the view's own colours.
class CellGridModel : public QAbstractTableModel, private CellGrid::Listener {
  public:
    using Painter = std::function<std::optional<CellPaint>(int column, int row)>;
    explicit CellGridModel(const CellGrid& grid, QObject* parent = nullptr);
    CellGridModel(const CellGrid& grid, Painter painter, QObject* parent = nullptr);
    ~CellGridModel() override;
    Q_DISABLE_COPY_MOVE(CellGridModel)

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The cell's record text, GBK, for the painting and the clicks.
    std::string_view Record(const QModelIndex& index) const;

  private:
    QVariant PaintedData(const QModelIndex& index, int role) const;
    void BeforeReset() override;
    void AfterReset() override;
    void CellChanged(int column, int row) override;

    const CellGrid& grid_;
    Painter painter_;
};

}  // namespace kestrova
