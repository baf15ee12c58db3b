#pragma once

#include <QObject>
#include <functional>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kestrova {

class RowListModel;

// The search: the picture tab's box at the category bar's right end and, once the software
// tab is made, its box over the result list. Both boxes' texts go to the search with each
// search event.
class SearchView : public QObject {
  public:
    // The picture tab's box, placed by its coordinates in the strip it shares with the save
    // folder.
    SearchView(QWidget* strip, MainWindowState& state, HandleEvent handle);

    // The software tab's box and result list, at the top of column.
    void AddSoftwareSearch(QBoxLayout* column, QWidget* parent);
    void Sync();

  private:
    // Runs a search handler with the boxes' texts copied into the state.
    void HandleSearch(const std::function<void()>& handler);

    MainWindowState& state_;
    HandleEvent handle_;
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* button_;
    QLineEdit* softwareEdit_ = nullptr;
    QPushButton* softwareButton_ = nullptr;
    QTreeView* results_ = nullptr;
    RowListModel* resultsModel_ = nullptr;
};

}  // namespace kestrova
