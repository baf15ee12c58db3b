#pragma once

#include "presentation/MainWindowState.h"
#include "tests/support/Fakes.h"

namespace kestrova::testing {

// The main window's ports wired to fakes, with a real transport and settings file of the
// caller's: what the tests and the benchmarks build a MainWindowState from.
inline MainWindowPorts WiredPorts(FakeWindowPorts& fakes, HttpTransport& transport,
                                  SettingsFile& settings) {
    return {.messages = fakes.messages,
            .lifetime = fakes.lifetime,
            .guard = *fakes.guard,
            .transport = transport,
            .sound = fakes.sound,
            .queueWorker = fakes.worker,
            .settings = settings,
            .Timer1 = fakes.timer1,
            .TimerDownQueue = fakes.timerDownQueue,
            .TimerRefreshLimit = fakes.timerRefreshLimit,
            .TimerCounter = fakes.timerCounter,
            .busyPopup = fakes.busyPopup,
            .cursor = fakes.cursor,
            .opener = fakes.opener,
            .downloadDialog = fakes.downloadDialog,
            .fileOpener = fakes.fileOpener,
            .clock = fakes.clock,
            .zoneStore = fakes.zoneStore,
            .zoneLogin = fakes.zoneLogin,
            .folderChooser = fakes.folderChooser,
            .desktopNotices = fakes.desktopNotices,
            .webBrowsers = fakes.webBrowsers};
}

}  // namespace kestrova::testing
