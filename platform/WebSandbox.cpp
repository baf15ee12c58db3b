#include "platform/WebSandbox.h"

#include <cstdlib>

namespace kestrova {

bool TurnWebSandboxOffForRoot(bool runningAsRoot) {
    if (!runningAsRoot) {
        return false;
    }
    // Only main() calls this, before any other thread runs (see the header).
    setenv(kWebSandboxOffVariable, "1", 1);  // NOLINT(concurrency-mt-unsafe): no thread yet
    return true;
}

}  // namespace kestrova
