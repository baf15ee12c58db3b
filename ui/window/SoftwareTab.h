#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace kestrova {

class CategoryTabBar;
class RowListModel;
class SaveFolderView;
class SearchView;
class ServerBarView;

// The "软件模式" tab: the category tabs over the latest uploads, the options and the choice of
// server, the queue over the search's box and results, and the save folder's files. Made on
// first use, into the tab's empty page, so that the start-up neither builds nor lays out a tab
// no one sees yet; from then on it draws what changed like any other view.
class SoftwareTab : public QObject {
  public:
    // The search and the save folder add their parts of this tab to their own views.
    SoftwareTab(QWidget* page, SearchView& search, SaveFolderView& saveFolder,
                MainWindowState& state, HandleEvent handle);

    void Sync();

  private:
    void BuildListColumn(QFrame* column);
    void BuildOptions(QFrame* column);
    void BuildQueueColumn(QFrame* column, SearchView& search);
    void ShowCategoryTabs();
    void SyncQueue();

    MainWindowState& state_;
    HandleEvent handle_;
    CategoryTabBar* categoryTabs_ = nullptr;
    QTreeView* latestList_ = nullptr;
    RowListModel* latestModel_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QCheckBox* autoOpen_ = nullptr;
    QCheckBox* autoQueue_ = nullptr;
    ServerBarView* serverBar_ = nullptr;
    QTreeWidget* queueList_ = nullptr;
    std::uint64_t categoryTabsShown_ = 0;  // the revision of the category tabs drawn
    std::vector<std::string> queueCaptionsShown_;
    DrawnChanges queueDrawn_;
};

}  // namespace kestrova
