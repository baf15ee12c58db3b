#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace kestrova::testing {

// Plays a full disk: while the guard lives, a write that would make a file of this process
// larger than the limit fails (EFBIG) instead of raising SIGXFSZ, which is ignored meanwhile.
// Both the limit and the signal's handling are put back when the guard goes, however the test
// leaves the scope (a failed ASSERT returns early), so the rest of the test binary is not
// affected. Check active() before relying on it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &previousLimit_) != 0) {
            return;
        }
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        if (sigaction(SIGXFSZ, &ignore, &previousAction_) != 0) {
            return;
        }
        signalChanged_ = true;
        rlimit limited = previousLimit_;
        limited.rlim_cur = bytes;
        limitChanged_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        if (limitChanged_) {
            setrlimit(RLIMIT_FSIZE, &previousLimit_);
        }
        if (signalChanged_) {
            sigaction(SIGXFSZ, &previousAction_, nullptr);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit is in force.
    bool active() const { return limitChanged_; }

  private:
    rlimit previousLimit_ = {};
    struct sigaction previousAction_ = {};
    bool signalChanged_ = false;
    bool limitChanged_ = false;
};

}  // namespace kestrova::testing
