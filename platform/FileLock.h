#pragma once

#include <chrono>
#include <string>

namespace kestrova {

// An advisory lock of ours, for a file that several running copies of the program rewrite by
// reading it, changing it and replacing it: each writer holds the lock from before its read
// until after its replace, so that no copy's change is lost to another's replace. The lock is
// an flock on a lock file of its own, because the file it guards is replaced (a lock on the
// file itself would stay with the replaced copy). The lock file is made on first use and left
// in place: removing it would let a copy that opened it lock a file no other copy sees.
//
// Any thread may use it; two locks on one path exclude each other within one process too.
class ExclusiveFileLock {
  public:
    // Tries to take the lock, polling until `wait` has passed. locked() tells whether it did.
    ExclusiveFileLock(const std::string& nativeLockPath, std::chrono::milliseconds wait);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    bool locked() const { return locked_; }
    // Why the lock was not taken: an errno value, EWOULDBLOCK when another holder kept it for
    // the whole wait.
    int error() const { return error_; }

  private:
    int fd_ = -1;
    bool locked_ = false;
    int error_ = 0;
};

// The lock file that guards a file: ".<name>.lock" beside it, hidden as our temporaries are.
std::string LockFilePathFor(const std::string& nativePath);

}  // namespace kestrova
