/*
 * Takes an exclusive flock on a separate lock file within a bounded wait, and derives that file's
 * path from the path it guards. The lock lasts while the object keeps its descriptor open.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace kestrova {

ExclusiveFileLock::ExclusiveFileLock(const std::string& nativeLockPath,
                                     std::chrono::milliseconds wait) {
    // O_NOFOLLOW refuses a link at the lock path; O_CLOEXEC keeps started programs from inheriting
    // the descriptor and so the lock.
    fd_ = open(nativeLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    // Polled rather than a blocking flock, so that the wait has an end.
    constexpr auto kPoll = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        // EINTR just retries; a wait of zero makes a single attempt.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = errno;
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = EWOULDBLOCK;
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (fd_ >= 0) {
        close(fd_);  // ends the lock
    }
}

// "/a/b.txt" gives "/a/.b.txt.lock"; a bare "b.txt" gives ".b.txt.lock".
std::string LockFilePathFor(const std::string& nativePath) {
    const std::size_t slash = nativePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : nativePath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
    return folder + "." + name + ".lock";
}

}  // namespace kestrova
