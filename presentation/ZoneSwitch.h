#pragma once

#include <functional>

#include "core/Catalogue.h"
#include "presentation/CategoryBarPanel.h"
#include "presentation/PictureGridPanel.h"
#include "presentation/Ports.h"
#include "presentation/SessionPanel.h"
#include "presentation/WindowFramePanel.h"
#include "presentation/ZonePanel.h"

namespace kestrova {

class ZoneStore;

// The zone switch: entering zone mode (through the login dialog when no user is logged in, or
// at start-up for the user of the last run) and leaving it. Touches the session's user, the
// zone grid, the category bar's zone button and pager, the frame's welcome and the picture
// grid's page; the category's reload is the window's step, handed in.
class ZoneSwitch {
  public:
    struct Ports {
        MessagePort& messages;
        ZoneLoginPort& zoneLogin;
        ZoneStore& zoneStore;
    };
    struct Panels {
        SessionPanel& session;
        ZonePanel& zone;
        CategoryBarPanel& categoryBar;
        WindowFramePanel& frame;
        PictureGridPanel& pictureGrid;
    };

    ZoneSwitch(Catalogue& catalogue, Ports ports, Panels panels,
               std::function<void()> reloadCategory)
        : catalogue_(catalogue),
          ports_(ports),
          panels_(panels),
          reloadCategory_(std::move(reloadCategory)) {}
    ~ZoneSwitch() = default;
    ZoneSwitch(const ZoneSwitch&) = delete;
    ZoneSwitch& operator=(const ZoneSwitch&) = delete;

    // The zone switch, as a left-button press on "自选模式开关": enters zone mode, through
    // the login dialog when no user is logged in, or leaves it after "确认退出吗?".
    void ChkSelfMouseDown();
    // Start-up for a user remembered from the last run: the selection read, zone mode entered
    // without the login dialog. ZoneFileError when the zone file cannot be read, before
    // anything changed.
    void EnterRememberedZone();

  private:
    void EnterZone();
    void LeaveZone();

    Catalogue& catalogue_;
    Ports ports_;
    Panels panels_;
    std::function<void()> reloadCategory_;
};

}  // namespace kestrova
