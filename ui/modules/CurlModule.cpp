// The HTTP module's entry: libcurl's transport (see HttpModule.h).
#include "net/CurlTransport.h"
#include "ui/modules/HttpModule.h"
#include "ui/modules/ProgramBuild.h"

namespace {

kestrova::HttpTransport* MakeHttpTransport() {
    return new kestrova::CurlTransport;
}

}  // namespace

KESTROVA_MODULE_TABLE kestrova::HttpModuleTable kestrova_http_module_v1{
    {kestrova::HttpModuleTable::kInterface, kestrova::kProgramBuild}, &MakeHttpTransport};
