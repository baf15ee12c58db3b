#include "ui/ports/ModuleHttpTransport.h"

#include "ui/modules/HttpModule.h"
#include "ui/modules/ProgramModule.h"

namespace kestrova {

namespace {

// Without its module the program reaches no server: every request ends as one that got no
// response, which every caller already handles, with the reason for the logs.
class UnreachableClient : public HttpClient {
  public:
    explicit UnreachableClient(std::string reason) : reason_(std::move(reason)) {}
    HttpResponse Get(const HttpRequest&) override {
        HttpResponse response;
        response.error = reason_;
        return response;
    }

  private:
    std::string reason_;
};

}  // namespace

ModuleHttpTransport::ModuleHttpTransport()
    : ModuleHttpTransport(ProgramModuleCandidates(
          QStringLiteral("libkestrova_http.so"), QStringLiteral(KESTROVA_HTTP_MODULE_BUILD_PATH))) {
}

ModuleHttpTransport::ModuleHttpTransport(std::vector<QString> candidates) {
    loaded_ = std::async(std::launch::async, [candidates = std::move(candidates)] {
                  auto loaded = std::make_shared<Loaded>();
                  if (const HttpModuleTable* module =
                          LoadModule<HttpModuleTable>(candidates, &loaded->error)) {
                      loaded->transport.reset(module->makeHttpTransport());
                  }
                  return loaded;
              }).share();
}

ModuleHttpTransport::~ModuleHttpTransport() {
    loaded_.wait();  // a load still running ends before the transport goes
}

std::unique_ptr<HttpClient> ModuleHttpTransport::NewClient() {
    const Loaded& loaded = *loaded_.get();
    if (!loaded.transport) {
        return std::make_unique<UnreachableClient>(loaded.error);
    }
    return loaded.transport->NewClient();
}

}  // namespace kestrova
