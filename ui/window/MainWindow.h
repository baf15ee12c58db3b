#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "presentation/MainWindowState.h"
#include "presentation/WheelSteps.h"
#include "ui/window/CategoryTabBar.h"
#include "ui/window/CellGridModel.h"
#include "ui/window/RowListModel.h"
#include "ui/window/SaveFolderModel.h"
#include "ui/window/StripView.h"

namespace kestrova {

class QtTimer;

// The main window: builds the widgets, forwards every event to a handler of the state inside
// the event guard, and re-reads the state afterwards. It holds no data of its own.
class MainWindow : public QMainWindow {
  public:
    explicit MainWindow(MainWindowState& state);

    // Runs a handler inside the event guard, then shows the state it left.
    void Handle(const std::function<void()>& handler);
    // Copies the state into the widgets: a panel only when its change count has moved.
    void SyncFromState();
    // Makes the software tab's widgets and shows the state in them, once. The window shows
    // without them: the program makes them right after its first paint, or when the tab is
    // chosen first, so that the start-up neither builds nor lays out a tab no one sees yet.
    void EnsureSoftwareTab();
    bool SoftwareTabBuilt() const { return softwareTabBuilt_; }

    // The widgets by their names, for the adapters and the window tests.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QFrame* Panel1;
    QFrame* Panel2;
    QFrame* Panel3;
    QFrame* Panel4;
    QFrame* Panel5;
    QFrame* Panel6;
    QPushButton* BtnCMCC;
    QPushButton* BtnCNC;
    QPushButton* BtnRefresh;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Image1;
    QPushButton* BtnSpeed;
    QLabel* SpeedLabels[3];
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLabel* Label7;
    QLabel* Label8;
    QWidget* CategoryBar;
    // At the category bar's right end: the search box, "保存到:", the save folder and "浏览".
    QWidget* SearchAndSavePanel;
    QLabel* lblSaveTo;
    QLineEdit* EdtSavePath;
    QPushButton* BtnBrowse;
    QLabel* lblNews;
    QTreeView* TopList;
    QTableView* SGMain;
    QTableView* SGSelf;
    // The software tab (SoftwareTab.cpp): its columns left to right, the options panel. Null
    // until EnsureSoftwareTab() has made them.
    QFrame* Panel10 = nullptr;
    QFrame* Panel11 = nullptr;
    QFrame* Panel12 = nullptr;
    QFrame* Panel13 = nullptr;
    QFrame* Panel17 = nullptr;
    QCheckBox* ChkAutodownload = nullptr;  // "自动下载选中图纸": hidden, ticked
    QPushButton* SpeedButton3 = nullptr;   // "选择保存目录"
    QTreeView* FileView = nullptr;
    CategoryTabBar* tbcSoftCate = nullptr;
    QTreeView* ListMain = nullptr;
    QTreeWidget* ListQueue = nullptr;
    QCheckBox* ChkAutoOpen = nullptr;
    QCheckBox* ChkAutoQueue = nullptr;
    QPushButton* BtnCMCCSoft = nullptr;
    QPushButton* BtnCNCSoft = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QPushButton* BtnSpeedSoft = nullptr;  // "测   速"
    QLabel* SoftSpeedLabels[3] = {};
    QPushButton* BtnSoftRefresh = nullptr;
    QCheckBox* ChkSelf;
    QCheckBox* ChkChinese;
    QCheckBox* ChkPlaySnd;
    QStatusBar* StatusBar1;
    QLabel* StatusPanels[3];
    QWidget* StatusPanel3;
    QProgressBar* ProgressBar1;
    // The search boxes (MainSearch.cpp): the picture tab's, right of the category bar, and
    // the software tab's over its result list.
    QLabel* lblSearch;
    QLineEdit* Edit1;
    QPushButton* BtnSearch;
    QLineEdit* Edit2 = nullptr;           // software tab
    QPushButton* SpeedButton2 = nullptr;  // software tab
    QTreeView* SoftSearchList = nullptr;  // software tab
    // The web-page tabs (WebTabs.cpp): TabSheet3 to TabSheet8, and the widgets the browsers
    // are made in: 0 the counter browser's, 1 x 1 pixel inside Panel4, 1 to 6 the pages'.
    std::array<QWidget*, 6> WebTabSheets{};
    std::array<QWidget*, 7> WebBrowserHosts{};

  protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* NewTabSheet();
    void BuildSoftwareTab();
    QWidget* BuildLibraryTab();
    void BuildCheckBoxes();
    void ForwardServerClick(QAbstractButton* button, void (ServerSelection::*handler)());
    void BuildStatusBar();
    void SyncServers();
    // Each server choice's tooltip and mark, from the health of the base URL it would choose.
    void SyncServerHealth();
    void ShowServerHealth(QAbstractButton* choice, std::int32_t index);
    void SyncQueue();
    void ApplyGridColumns();
    // The width of the grid shown: the editing grid while it covers the picture grid.
    int ShownGridWidth() const;
    bool PictureGridEvent(QEvent* event);
    bool ZoneGridEvent(QEvent* event);
    void SyncFrame();
    void SyncZone();
    void PagerClick(std::size_t button);
    void BuildLibrarySearch(QWidget* panel);
    void BuildSoftwareSearch(QBoxLayout* column, QWidget* parent);
    void BuildSoftwareOptions();
    void BuildSoftwareQueueColumn();
    void BuildSaveFolderColumn();
    std::optional<std::string> SelectedSaveFolderFile() const;
    // The save folder beside "浏览" and as the file view's root.
    void ShowSaveFolder();
    bool SaveFolderEvent(QObject* watched, QEvent* event);
    void ForwardTopListClicks();
    // Runs a search handler with the boxes' texts copied into the state.
    void HandleSearch(const std::function<void()>& handler);
    void SyncSearch();
    // Makes the software tab's tabs anew, one per category, in one pass.
    void ShowSoftCategoryTabs();
    void BuildWebTabs();
    void SyncWebTabs();

    MainWindowState& state_;
    CellGridModel* mainGridModel_;
    CellGridModel* selfGridModel_;
    RowListModel* topListModel_;
    RowListModel* listMainModel_ = nullptr;
    std::unique_ptr<StripView> categoryBarView_;
    std::unique_ptr<StripView> pagerView_;
    std::uint64_t softTabsShown_ = 0;       // the revision of the software tab's tabs shown
    std::optional<unsigned> serversShown_;  // the server panel's change count last drawn
    std::optional<unsigned> healthShown_;   // the servers' health's change count last drawn
    QIcon failedMark_;                      // beside a server choice whose last fetch failed
    std::vector<std::string> queueCaptionsShown_;
    std::optional<unsigned> queueShown_;
    // The change counts last drawn, one per panel.
    std::optional<unsigned> sessionShown_;
    std::optional<unsigned> frameShown_;
    std::optional<unsigned> optionsShown_;
    std::optional<unsigned> zoneShown_;
    std::optional<unsigned> webPagesShown_;
    bool shownOnce_ = false;
    RowListModel* softSearchModel_ = nullptr;
    SaveFolderModel* fileViewModel_ = nullptr;
    bool softwareTabBuilt_ = false;
    QWidget* saveFolderStrip_ = nullptr;
    unsigned zoneFocusShown_ = 0;
    void ApplyOuterSize();
    bool outerSizeApplied_ = false;
    WheelSteps mainGridWheel_;  // turns over the picture grid
    WheelSteps zoneGridWheel_;  // turns over the zone's editing grid
    WheelSteps windowWheel_;    // turns over the rest of the window
};

}  // namespace kestrova
