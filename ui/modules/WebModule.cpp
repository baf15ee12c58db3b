// The web engine module's entry: the window's browsers on Qt WebEngine (see WebEngineModule.h).
#include "ui/modules/ProgramBuild.h"
#include "ui/modules/QtWebBrowsers.h"
#include "ui/modules/WebEngineModule.h"

namespace {

kestrova::WebBrowsersPort* MakeWebBrowsers(kestrova::OpenerPort& opener,
                                           const kestrova::WebBrowserHosts& hosts) {
    auto* browsers = new kestrova::QtWebBrowsers(opener);
    browsers->SetHosts(hosts);
    browsers->StartEngine();
    return browsers;
}

}  // namespace

KESTROVA_MODULE_TABLE kestrova::WebModuleTable kestrova_web_module_v1{
    {kestrova::WebModuleTable::kInterface, kestrova::kProgramBuild}, &MakeWebBrowsers};
