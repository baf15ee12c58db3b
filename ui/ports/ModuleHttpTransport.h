#pragma once

#include <QString>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "net/HttpTransport.h"

namespace kestrova {

// The program's transport, in its module (libkestrova_http, see HttpModule.h): loading starts
// on a thread of its own when this is made, so that it runs while the window is being built and
// the first request waits only for what is left of it. A module that cannot be loaded, or is
// refused (of another build or interface), is said on standard error, and every request then
// ends without a response, as when no server answers, with that reason as its error. Made on
// the GUI thread; NewClient on any thread.
class ModuleHttpTransport : public HttpTransport {
  public:
    ModuleHttpTransport();
    // Looks for the module at these places instead (see ProgramModuleCandidates).
    explicit ModuleHttpTransport(std::vector<QString> candidates);
    ~ModuleHttpTransport() override;
    ModuleHttpTransport(const ModuleHttpTransport&) = delete;
    ModuleHttpTransport& operator=(const ModuleHttpTransport&) = delete;

    // Waits for the load to end.
    std::unique_ptr<HttpClient> NewClient() override;
    // Waits for the load to end; the start-up ledger's way to load the module on the spot.
    void WaitUntilLoaded() const { loaded_.wait(); }

  private:
    struct Loaded {
        std::unique_ptr<HttpTransport> transport;
        std::string error;
    };
    std::shared_future<std::shared_ptr<Loaded>> loaded_;
};

}  // namespace kestrova
