#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "presentation/MainWindowState.h"
#include "presentation/WheelSteps.h"
#include "ui/window/PanelView.h"

class QLabel;
class QTabWidget;

namespace kestrova {

class CategoryBarView;
class LatestUploadsView;
class OptionChecksView;
class PictureGridView;
class SaveFolderView;
class SearchView;
class ServerBarView;
class SoftwareTab;
class StatusBarView;
class TopLevelWindow;
class WebTabsView;
class ZoneGridView;

// The main window: fills the top-level window with the frame (the tab row with the picture
// tab's panels as its central widget, and the status bar), owns one view per panel of the state
// and lets each draw what changed after every event. It holds no data of its own; every widget
// belongs to a view, which finds its handlers through Handle. Widgets are found by their role
// names (objectName), anywhere in the top-level window.
//
// The top-level window is made before the ports, which own their dialogs by it, and so before
// the state; this widget, made from the state, handles that window's show, move, resize, wheel
// and close through an event filter on it. It must not outlive the top-level window.
class MainWindow : public QWidget {
  public:
    MainWindow(TopLevelWindow& window, MainWindowState& state);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Runs a handler inside the event guard, then shows the state it left.
    void Handle(const std::function<void()>& handler);
    // Lets every view draw the panels whose change count has moved.
    void SyncFromState();
    // Makes the software tab and shows the state in it, once. The window shows without it: the
    // program makes it right after its first paint, or when the tab is chosen first, so that
    // the start-up neither builds nor lays out a tab no one sees yet.
    void EnsureSoftwareTab();
    bool SoftwareTabBuilt() const { return softwareTab_ != nullptr; }
    // Where the web-browsers port makes its browsers: 0 the counter's, 1 to 6 the pages'.
    const std::array<QWidget*, 7>& BrowserHosts() const;

  protected:
    // The top-level window's show, move, resize, wheel and close; none is taken from it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void WindowShown();
    void WindowResized();
    void WheelTurned(QWheelEvent& event);
    void WindowClosing();
    QWidget* NewTabSheet();
    QWidget* BuildLibraryTab();
    void SyncFrame();
    void ApplyGridColumns();
    // The width of the grid shown: the editing grid while it covers the picture grid.
    int ShownGridWidth() const;
    void GridResized();
    void ApplyOuterSize();

    TopLevelWindow& window_;
    MainWindowState& state_;
    HandleEvent handle_;
    QTabWidget* pageTabs_;
    QWidget* softwarePage_ = nullptr;
    QLabel* tip_ = nullptr;
    QLabel* notice_ = nullptr;
    ServerBarView* serverBar_ = nullptr;
    CategoryBarView* categoryBar_ = nullptr;
    SearchView* search_ = nullptr;
    SaveFolderView* saveFolder_ = nullptr;
    LatestUploadsView* latestUploads_ = nullptr;
    PictureGridView* pictureGrid_ = nullptr;
    ZoneGridView* zoneGrid_ = nullptr;
    WebTabsView* webTabs_ = nullptr;
    OptionChecksView* optionChecks_ = nullptr;
    std::unique_ptr<StatusBarView> statusBar_;
    SoftwareTab* softwareTab_ = nullptr;
    DrawnChanges frameDrawn_;
    bool shownOnce_ = false;
    bool outerSizeApplied_ = false;
    WheelSteps windowWheel_;  // turns over the window outside the grids
};

}  // namespace kestrova
