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
#include "presentation/CategoryReload.h"
#include "presentation/CategorySwitch.h"
#include "presentation/CellPainting.h"
#include "presentation/ChangePolling.h"
#include "presentation/CommandLine.h"
#include "presentation/DownloadQueuePanel.h"
#include "presentation/EventGuard.h"
#include "presentation/LatestUploadsPanel.h"
#include "presentation/OptionBoxesPanel.h"
#include "presentation/PictureDialogOpener.h"
#include "presentation/PictureGridPanel.h"
#include "presentation/Ports.h"
#include "presentation/SaveFolderPanel.h"
#include "presentation/SearchJumps.h"
#include "presentation/SearchPanel.h"
#include "presentation/ServerSelection.h"
#include "presentation/SessionPanel.h"
#include "presentation/WebPagesPanel.h"
#include "presentation/WindowFramePanel.h"
#include "presentation/ZonePanel.h"
#include "presentation/ZoneSwitch.h"

namespace kestrova {

class SettingsFile;
class ZoneStore;

// What the main window needs from outside, wired by the program and by tests by name
// (designated initialisers, in this order): four of them are timers of the same type.
struct MainWindowPorts {
    MessagePort& messages;
    ProgramLifetime& lifetime;
    // The guard every event goes through. It is made before the ports, which run their own
    // events (a dialog's clicks, the queue's callbacks) through it too.
    EventGuard& guard;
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
// panels that moved. This class composes the panels, runs the start-up sequence and hands each
// handler that must tell several panels (a category's reload or switch, the zone switch, the
// change poll, the search's jumps) to the small class that does it.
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
    // The handlers that tell several panels, each done by a class of its own that takes only
    // the panels it touches (presentation/CategoryReload.h, CategorySwitch.h, ZoneSwitch.h,
    // ChangePolling.h).
    void LoadCategoryStep(std::int64_t category) { categoryReload_.LoadCategoryStep(category); }
    void ReloadCategory() { categoryReload_.ReloadCategory(); }
    void BtnRefreshClick() { categoryReload_.BtnRefreshClick(); }  // both "立即刷新" buttons
    void TimerRefreshLimitTimer() { categoryReload_.TimerRefreshLimitTimer(); }
    void BtnCateClick(int tag) { categorySwitch_.BtnCateClick(tag); }
    void tbcSoftCateChange(int tab) { categorySwitch_.tbcSoftCateChange(tab); }
    void BtnSoftCateClick(int tag) { categorySwitch_.BtnSoftCateClick(tag); }
    void ChkSelfMouseDown() { zoneSwitch_.ChkSelfMouseDown(); }  // "自选模式开关"
    void Timer1Timer() { changePolling_.Timer1Timer(); }         // every 5,000 ms
    void MergeChanges(std::int64_t category, const TextList& changes) {
        changePolling_.MergeChanges(category, changes);
    }

    // The timers' entry points, each under the guard's rule for its kind of tick: the poll and
    // the queue change the catalogue or the lists and are skipped while another handler runs;
    // the refresh lock changes nothing of them and always runs, or "立即刷新" would stay locked.
    // True when the tick ran to its end.
    bool Timer1Tick() {
        return ports_.guard.RunTick([this] { Timer1Timer(); });
    }
    bool TimerDownQueueTick() {
        return ports_.guard.RunTick([this] { queue_.TimerDownQueueTimer(); });
    }
    bool TimerRefreshLimitTick() {
        return ports_.guard.Run([this] { TimerRefreshLimitTimer(); });
    }
    // The counter page changes nothing of the catalogue: its tick always runs.
    bool TimerCounterTick() {
        return ports_.guard.Run([this] { webPages_.TimerCounterTimer(); });
    }

    // The tab row changed tabs (the user's click): the frame follows, and a web page's tab
    // refreshes its page.
    void PageControl1Change(int tabIndex);

    // The guard every Qt event goes through (the one among the ports).
    EventGuard& Guard() { return ports_.guard; }
    const MainWindowPorts& Ports() const { return ports_; }

    // ---- Shared by the panels: read here, changed only through the handlers ----
    const Catalogue& CatalogueState() const { return catalogue_; }
    const ServerTable& Table() const { return table_; }
    // The server the next fetch starts at: moved by the server panel and by failing-over
    // fetches.
    std::int32_t ServerIndex() const { return serverIndex_; }
    // Each base URL's health, from the fetches below (the documents and the speed test), shown
    // where the servers are chosen (presentation/ServerHealthTips.h).
    const ServerHealth& Health() const { return serverHealth_; }

    // ---- The panels: the views read them through the const accessors and call their
    // handlers through the others ----
    ServerSelection& Servers() { return servers_; }
    const ServerSelection& Servers() const { return servers_; }
    DownloadQueuePanel& Queue() { return queue_; }
    const DownloadQueuePanel& Queue() const { return queue_; }
    SessionPanel& Session() { return session_; }
    const SessionPanel& Session() const { return session_; }
    PictureGridPanel& PictureGrid() { return pictureGrid_; }
    const PictureGridPanel& PictureGrid() const { return pictureGrid_; }
    CategoryBarPanel& CategoryBar() { return categoryBar_; }
    const CategoryBarPanel& CategoryBar() const { return categoryBar_; }
    LatestUploadsPanel& LatestUploads() { return latestUploads_; }
    const LatestUploadsPanel& LatestUploads() const { return latestUploads_; }
    SearchPanel& Search() { return search_; }
    const SearchPanel& Search() const { return search_; }
    WindowFramePanel& Frame() { return frame_; }
    const WindowFramePanel& Frame() const { return frame_; }
    OptionBoxesPanel& Options() { return options_; }
    const OptionBoxesPanel& Options() const { return options_; }
    ZonePanel& Zone() { return zone_; }
    const ZonePanel& Zone() const { return zone_; }
    SaveFolderPanel& SaveFolder() { return saveFolder_; }
    const SaveFolderPanel& SaveFolder() const { return saveFolder_; }
    WebPagesPanel& WebPages() { return webPages_; }
    const WebPagesPanel& WebPages() const { return webPages_; }

  private:
    // The largest picture a download takes, as the settings file says it now.
    std::size_t PictureByteLimit() const;
    FailoverContext Failover();
    bool ZoneMode() const { return zone_.ZoneMode(); }
    // Temporaries that a killed run left go at the start from every folder the program writes:
    // the save folder, the zone file's, the cache and the settings folder. Only files of our
    // own suffix go; those of another copy of the program still at work are locked and stay.
    void RemoveLeftoverTemporaries();
    // The last start-up view: zone mode for a user remembered from the last run, else the
    // picture grid and the latest uploads of category 0. A remembered user whose selection
    // cannot be read is logged out and sees category 0.
    void ShowCategoryZeroOrRememberedZone();
    void ShowCategoryZero();
    ZonePanel::Wiring ZoneWiring();

    // Set-up that no handler makes (a catalogue in a given state, a server chosen) for tests.
    friend struct MainWindowStateSetUp;

    Catalogue catalogue_;
    const ServerTable& table_;
    std::int32_t serverIndex_ = 0;
    ServerHealth serverHealth_;

    ServerSelection servers_;
    DownloadQueuePanel queue_;
    SessionPanel session_;
    PictureDialogOpener pictureDialog_;  // shared by the picture grid and the latest uploads
    PictureGridPanel pictureGrid_;
    CategoryBarPanel categoryBar_;
    LatestUploadsPanel latestUploads_;
    SearchJumps searchJumps_;  // before the search panel, which is wired to it
    SearchPanel search_;
    WindowFramePanel frame_;
    OptionBoxesPanel options_;
    ZonePanel zone_;
    SaveFolderPanel saveFolder_;
    ArrivalNotices notices_;
    WebPagesPanel webPages_;

    MainWindowPorts ports_;
    // The transport of the window's own fetches: ports_.transport, each fetch's end recorded in
    // serverHealth.
    HealthRecordingTransport transport_;
    // What the poll asks the server about: the feed version the catalogue holds.
    FeedValidatorMemory feedValidators_;

    // The handlers that tell several panels.
    CategoryReload categoryReload_;
    CategorySwitch categorySwitch_;
    ZoneSwitch zoneSwitch_;
    ChangePolling changePolling_;
};

}  // namespace kestrova
