#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <QPersistentModelIndex>
#include <cstddef>
#include <functional>
#include <optional>

namespace kestrova {

// A click on a list acts on the row that was under the pointer when the button went down, even
// when rows arriving meanwhile have moved that row: Qt's own clicked signal would then go to
// nobody, or to the row that moved under the pointer. A double click counts as one click.
class PressedRowClicks : public QObject {
  public:
    using OnClick = std::function<void(std::optional<std::size_t> row)>;
    PressedRowClicks(QAbstractItemView* view, OnClick onClick);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractItemView* view_;
    OnClick onClick_;
    bool pressedOnRow_ = false;
    QPersistentModelIndex pressed_;  // follows the row through insertions and removals
};

}  // namespace kestrova
