#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "net/Fetch.h"
#include "net/HttpTransport.h"
#include "net/ServerTable.h"
#include "presentation/EventGuard.h"
#include "presentation/Ports.h"
#include "presentation/ServerSelection.h"
#include "presentation/SessionSettings.h"

namespace kestrova {

class SettingsFile;

// What the main window needs from outside, wired by the program and by tests.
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
};

// The main window without widgets: everything it shows is plain state here, and its handlers
// are methods that change that state. The Qt window reads the state after each handler.
class MainWindowState {
  public:
    MainWindowState(MainWindowPorts ports, const ServerTable& table);

    // The start-up sequence, run while the splash is on the screen. Each step runs inside the
    // event guard; an error ends that step only. When a step ends the program, no further
    // step runs.
    void StartUp();

    // Handlers of the window itself.
    void FormShow();
    void FormResize(int windowOuterWidth, int gridWidth);
    enum class WheelTarget { ZoneGrid, PictureGrid };
    WheelTarget FormMouseWheelDown() const;
    // The user closes the window: settings written, a running queue worker stopped at once.
    void FormClose();

    // The guard every Qt event goes through.
    EventGuard& Guard() { return guard_; }
    const MainWindowPorts& Ports() const { return ports_; }

    // ---- State read by the window ----
    Catalogue catalogue;
    const ServerTable& table;
    std::int32_t ServerIndex = 0;
    ServerSelection servers{ServerIndex};

    std::string Caption;                      // the window's caption
    std::string LblNewsCaption;               // heading over the latest-uploads list
    std::array<std::string, 4> StatusPanels;  // panel 3 is drawn by the program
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

    std::string EdtSavePath;  // the save folder, GBK
    std::string ZoneUser;     // the logged-in zone user, empty when none
    bool zoneGridVisible = false;

    int HoverCol = -1;
    int HoverRow = -1;
    int ShownPage = 0;  // 0 all, n page n, 99 search results
    int TopListSortColumn = 1;
    int ListMainSortColumn = 1;
    int gridColumnWidth = 0;

  private:
    void StartUpCaptions();
    void StartUpSettings();

    MainWindowPorts ports_;
    EventGuard guard_;
};

}  // namespace kestrova
