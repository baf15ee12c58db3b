#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "core/CellGrid.h"
#include "core/RowList.h"
#include "core/Texts.h"
#include "downloads/DownloadQueue.h"
#include "downloads/Ports.h"
#include "downloads/ProgressBarScale.h"
#include "net/Fetch.h"
#include "net/HttpTransport.h"
#include "net/ServerTable.h"
#include "presentation/ButtonStrip.h"
#include "presentation/CategoryBarPanel.h"
#include "presentation/CellPainting.h"
#include "presentation/CommandLine.h"
#include "presentation/DownloadQueuePanel.h"
#include "presentation/EventGuard.h"
#include "presentation/LatestUploadsPanel.h"
#include "presentation/PictureDialogOpener.h"
#include "presentation/PictureGridPanel.h"
#include "presentation/Ports.h"
#include "presentation/SearchPanel.h"
#include "presentation/ServerSelection.h"
#include "presentation/SessionPanel.h"

namespace kestrova {

class SettingsFile;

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
};

// The main window without widgets: everything it shows is plain state, and its handlers are
// methods that change that state. The panels that stand on their own (servers, queue,
// session) keep their state private, change it through their handlers and count their
// changes, so the Qt window re-draws only those that moved; the rest is still this class's
// and is read after every handler.
class MainWindowState {
  public:
    MainWindowState(MainWindowPorts ports, const ServerTable& table);

    // Its panels hold references to its own members, and the views listen to its lists.
    MainWindowState(const MainWindowState&) = delete;
    MainWindowState& operator=(const MainWindowState&) = delete;
    // The start-up sequence, run while the splash is on the screen. Each step runs inside the
    // event guard; an error ends that step only. When a step ends the program, no further
    // step runs.
    void StartUp();

    // Handlers of the window itself.
    void FormShow();
    void FormResize(int windowOuterWidth, int gridWidth);
    enum class WheelTarget { ZoneGrid, PictureGrid };
    WheelTarget FormMouseWheelDown() const;
    // The controls' own input, each a named handler so that no widget writes the state.
    void PageControl1Change(int tabIndex);  // "图库模式" or "软件模式" chosen
    void ChkChineseClick(bool checked);
    void ChkPlaySndClick(bool checked);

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
    // The zone switch, as a left-button press on "自选模式开关".
    void ChkSelfMouseDown();

    // ---- The change poll (presentation/ChangePolling.cpp)
    // Every 5,000 ms: fetches the current category's change feed, then merges it, reloads the
    // category or does nothing, as core/ChangePoll.h decides.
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

    // The guard every Qt event goes through.
    EventGuard& Guard() { return guard_; }
    const MainWindowPorts& Ports() const { return ports_; }

    // ---- Shared by the panels ----
    Catalogue catalogue;
    const ServerTable& table;
    std::int32_t ServerIndex = 0;  // moved by the server panel and by failing-over fetches

    // ---- The panels ----
    ServerSelection servers;
    DownloadQueuePanel queue;
    SessionPanel session;
    PictureDialogOpener pictureDialog;  // shared by the picture grid and the latest uploads
    PictureGridPanel pictureGrid;
    CategoryBarPanel categoryBar;
    LatestUploadsPanel latestUploads;
    SearchPanel search;

    // ---- State read by the window after every handler ----
    std::string Caption;         // the window's caption
    std::string LblNewsCaption;  // heading over the latest-uploads list
    // Panel 2 is the download queue's (queue.StatusText()), panel 3 is drawn by the program.
    std::array<std::string, 4> StatusPanels;
    enum Tab { LibraryTab = 0, SoftwareTab = 1 };
    int ActiveTab = LibraryTab;

    struct CheckBox {
        bool checked = false;
        bool visible = true;
        int left = 0;
    };
    CheckBox ChkSelf{false, false, 0};  // the zone-mode switch, hidden
    CheckBox ChkChinese{false, true, 0};
    CheckBox ChkPlaySnd{true, true, 0};

    bool zoneGridVisible = false;

    int gridColumnWidth = 0;

    std::string Label3Caption{texts::kTipDesign};     // the tip
    std::string Label8Caption{texts::kNoticeDesign};  // the announcement
    CellGrid SGSelf;

    std::string ZoneSearchText;  // the last query that jumped in the zone grid; never cleared
    struct GridCell {
        int column = -1;
        int row = -1;
    } SGSelfSelected;                    // the zone grid's selected cell
    unsigned zoneGridFocusRequests = 0;  // raised each time the zone grid is to take the focus

  private:
    FailoverContext Failover();
    bool ZoneMode() const { return ChkSelf.checked; }
    void StartUpCaptions();
    // The picture grid shows a page of the current category (0: all of it), as the pager asks.
    void ShowPage(int page);
    // What a search tells the picture grid and the zone grid (presentation/Searching.cpp).
    SearchPanel::Grids SearchGrids();

    MainWindowPorts ports_;
    EventGuard guard_;
};

}  // namespace kestrova
