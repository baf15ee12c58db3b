#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "core/CellGrid.h"
#include "core/FeedValidators.h"
#include "core/RowList.h"
#include "core/Texts.h"
#include "downloads/DownloadQueue.h"
#include "downloads/Ports.h"
#include "downloads/ProgressBarScale.h"
#include "net/Fetch.h"
#include "net/HttpTransport.h"
#include "net/ServerHealth.h"
#include "net/ServerTable.h"
#include "presentation/ArrivalNotices.h"
#include "presentation/ButtonStrip.h"
#include "presentation/CategoryBarPanel.h"
#include "presentation/CellPainting.h"
#include "presentation/CommandLine.h"
#include "presentation/DownloadQueuePanel.h"
#include "presentation/EventGuard.h"
#include "presentation/LatestUploadsPanel.h"
#include "presentation/OptionBoxesPanel.h"
#include "presentation/PictureDialogOpener.h"
#include "presentation/PictureGridPanel.h"
#include "presentation/Ports.h"
#include "presentation/SaveFolderPanel.h"
#include "presentation/SearchPanel.h"
#include "presentation/ServerSelection.h"
#include "presentation/SessionPanel.h"
#include "presentation/WebPagesPanel.h"
#include "presentation/WindowFramePanel.h"
#include "presentation/ZonePanel.h"

namespace kestrova {

class SettingsFile;
class ZoneStore;

// What the main window needs from outside, wired by the program and by tests by name
// (designated initialisers, in this order): four of them are timers of the same type.
struct MainWindowPorts {
    MessagePort& messages;
    ProgramLifetime& lifetime;
    HttpTransport& transport;
    SoundPort& sound;
    QueueWorkerPort& queueWorker;
    SettingsFile& settings;
    TimerPort& Timer1;             // 5,000 ms, the change poll
    TimerPort& TimerDownQueue;     // 100 ms, the download queue
    TimerPort& TimerRefreshLimit;  // 15,000 ms, the manual-refresh lock
    TimerPort& TimerCounter;       // 900,000 ms, the counter page
    BusyPopupPort& busyPopup;
    CursorPort& cursor;
    OpenerPort& opener;
    DownloadDialogPort& downloadDialog;
    FileOpenPort& fileOpener;
    ClockPort& clock;  // the millisecond tick counter of the speed test
    ZoneStore& zoneStore;
    ZoneLoginPort& zoneLogin;
    FolderChooserPort& folderChooser;
    DesktopNoticePort& desktopNotices;
    WebBrowsersPort& webBrowsers;  // the web-page tabs' and the counter's
};

// The main window without widgets: everything it shows is the state of its panels, each with
// private state, named handlers and a count of its changes, so the Qt window re-draws only the
// panels that moved. This class runs the start-up sequence and the handlers that must tell
// several panels (a category's reload, the zone switch, the change poll, the refresh).
class MainWindowState {
  public:
    MainWindowState(MainWindowPorts ports, const ServerTable& table);

    // Its panels hold references to its own members, and the views listen to its lists.
    MainWindowState(const MainWindowState&) = delete;
    MainWindowState& operator=(const MainWindowState&) = delete;
    ~MainWindowState() = default;
    // The start-up sequence, run while the splash is on the screen. Each step runs inside the
    // event guard; an error ends that step only. When a step ends the program, no further
    // step runs.
    void StartUp();

    // Handlers of the window itself.
    void FormShow();
    void FormResize(int windowOuterWidth, int gridWidth);
    enum class WheelTarget { ZoneGrid, PictureGrid };
    WheelTarget FormMouseWheelDown() const;

    // The user closes the window: settings written, a running queue worker stopped at once, and
    // a save that failed reported; the window closes either way.
    void FormClose();
    // Hosts given on the command line (empty when not given), to be remembered for later runs.
    // Called before StartUp.
    void RememberCommandLineHosts(const CommandLine& options);

    // ---- The catalogue on screen ----
    // Reads the configuration document and offers the upgrade (start-up only).
    void ReadConfiguration();
    // Loads a category's documents and shows the feed's time in status panel 0.
    void LoadCategoryStep(std::int64_t category);
    // Reloads the current category behind the busy popup and refills the lists and the grid.
    void ReloadCategory();
    void BtnRefreshClick();  // both "立即刷新" buttons
    void TimerRefreshLimitTimer();

    // A category button: the category's look, its reload, then the pager or the zone's grid.
    void BtnCateClick(int tag);
    // The software tab's category tabs (tab t is category t) and their hidden twin buttons,
    // whose last one is the zone switch.
    void tbcSoftCateChange(int tab);
    void BtnSoftCateClick(int tag);
    // The zone switch, as a left-button press on "自选模式开关": enters zone mode, through
    // the login dialog when no user is logged in, or leaves it after "确认退出吗?".
    void ChkSelfMouseDown();

    // ---- The change poll (presentation/ChangePolling.cpp)
    // Every 5,000 ms: fetches the current category's change feed, then merges it, reloads the
    // category or does nothing, as core/ChangePoll.h decides. The fetch asks whether the feed
    // the catalogue holds changed (core/FeedValidators.h); a 304 is nothing to do.
    void Timer1Timer();
    // Applies a change list to a category's cells, the picture grid and both lists.
    void MergeChanges(std::int64_t category, const TextList& changes);

    // The timers' entry points, each under the guard's rule for its kind of tick: the poll and
    // the queue change the catalogue or the lists and are skipped while another handler runs;
    // the refresh lock changes nothing of them and always runs, or "立即刷新" would stay locked.
    // True when the tick ran to its end.
    bool Timer1Tick() {
        return guard_.RunTick([this] { Timer1Timer(); });
    }
    bool TimerDownQueueTick() {
        return guard_.RunTick([this] { queue.TimerDownQueueTimer(); });
    }
    bool TimerRefreshLimitTick() {
        return guard_.Run([this] { TimerRefreshLimitTimer(); });
    }
    // The counter page changes nothing of the catalogue: its tick always runs.
    bool TimerCounterTick() {
        return guard_.Run([this] { webPages.TimerCounterTimer(); });
    }

    // The tab row changed tabs (the user's click): the frame follows, and a web page's tab
    // refreshes its page.
    void PageControl1Change(int tabIndex);

    // The guard every Qt event goes through.
    EventGuard& Guard() { return guard_; }
    const MainWindowPorts& Ports() const { return ports_; }

    // ---- Shared by the panels ----
    Catalogue catalogue;
    const ServerTable& table;
    std::int32_t ServerIndex = 0;  // moved by the server panel and by failing-over fetches
    // Each base URL's health, from the fetches below (the documents and the speed test), shown
    // where the servers are chosen (presentation/ServerHealthTips.h).
    ServerHealth serverHealth;

    // ---- The panels ----
    ServerSelection servers;
    DownloadQueuePanel queue;
    SessionPanel session;
    PictureDialogOpener pictureDialog;  // shared by the picture grid and the latest uploads
    PictureGridPanel pictureGrid;
    CategoryBarPanel categoryBar;
    LatestUploadsPanel latestUploads;
    SearchPanel search;
    WindowFramePanel frame;
    OptionBoxesPanel options;
    ZonePanel zone;
    SaveFolderPanel saveFolder;
    ArrivalNotices notices;
    WebPagesPanel webPages;

  private:
    // The largest picture a download takes, as the settings file says it now.
    std::size_t PictureByteLimit() const;
    FailoverContext Failover();
    bool ZoneMode() const { return zone.ZoneMode(); }
    // Temporaries that a killed run left go at the start from every folder the program writes:
    // the save folder, the zone file's, the cache and the settings folder. Only files of our
    // own suffix go; those of another copy of the program still at work are locked and stay.
    void RemoveLeftoverTemporaries();
    // The last start-up view: zone mode for a user remembered from the last run, else the
    // picture grid and the latest uploads of category 0. A remembered user whose selection
    // cannot be read is logged out and sees category 0.
    void ShowCategoryZeroOrRememberedZone();
    void ShowCategoryZero();
    // Start-up for a user remembered from the last run: the selection read, zone mode entered
    // without the login dialog. ZoneFileError when the zone file cannot be read, before
    // anything changed.
    void EnterRememberedZone();
    void EnterZone();
    void LeaveZone();
    // The picture grid shows a page of the current category (0: all of it), as the pager asks.
    void ShowPage(int page);
    // After a category switch's reload: the pager outside zone mode, else the chosen pictures
    // or the editing grid.
    void ShowCategoryAfterReload(int tag);
    // What a search tells the picture grid and the zone grid (presentation/Searching.cpp).
    SearchPanel::Grids SearchGrids();
    ZonePanel::Wiring ZoneWiring();

    MainWindowPorts ports_;
    // The transport of the window's own fetches: ports_.transport, each fetch's end recorded in
    // serverHealth.
    HealthRecordingTransport transport_;
    EventGuard guard_;
    // What the poll asks the server about: the feed version the catalogue holds.
    FeedValidatorMemory feedValidators_;
};

}  // namespace kestrova
