#pragma once

#include <QWidget>
#include <array>

#include "presentation/Ports.h"
#include "ui/modules/ModuleEntry.h"

// The seam between the program and its web engine module (libkestrova_web), which the program
// loads only once its window has been painted: linked into the program, Qt WebEngine and the
// libraries it pulls in would be mapped and relocated before main() runs, and the first
// request and the grid would wait for them. Nothing here includes Qt WebEngine.
namespace kestrova {

inline constexpr int kWebBrowserCount = 7;  // the counter browser 0 and the pages 1 to 6
using WebBrowserHosts = std::array<QWidget*, kWebBrowserCount>;

// The module's table, exported as kestrova_web_module_v1.
struct WebModuleTable {
    static constexpr const char* kSymbol = "kestrova_web_module_v1";
    static constexpr std::uint32_t kInterface = 1;
    static constexpr const char* kWhat = "web engine";

    ModuleStamp stamp;
    // Makes the engine's browsers in the host widgets, started: each navigation makes its view.
    // The result lives until the program deletes it; the module is never unloaded.
    WebBrowsersPort* (*makeWebBrowsers)(OpenerPort& opener, const WebBrowserHosts& hosts);
};

}  // namespace kestrova
