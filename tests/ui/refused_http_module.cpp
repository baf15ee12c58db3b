// An HTTP module that the program must refuse, built three ways (tests/ui/CMakeLists.txt): with
// another build's id, with another interface in its stamp, or with only another interface's
// table (REFUSED_TABLE, REFUSED_INTERFACE, REFUSED_BUILD). The loader reads its stamp and never
// calls it; called anyway, every request through it ends with an error that says so.
#include <memory>

#include "ui/modules/HttpModule.h"
#include "ui/modules/ProgramBuild.h"

namespace {

class CalledClient : public kestrova::HttpClient {
  public:
    kestrova::HttpResponse Get(const kestrova::HttpRequest&) override {
        kestrova::HttpResponse response;
        response.error = "a refused module was called";
        return response;
    }
};

class CalledTransport : public kestrova::HttpTransport {
  public:
    std::unique_ptr<kestrova::HttpClient> NewClient() override {
        return std::make_unique<CalledClient>();
    }
};

kestrova::HttpTransport* MakeHttpTransport() {
    return new CalledTransport;
}

}  // namespace

KESTROVA_MODULE_TABLE kestrova::HttpModuleTable REFUSED_TABLE{{REFUSED_INTERFACE, REFUSED_BUILD},
                                                              &MakeHttpTransport};
