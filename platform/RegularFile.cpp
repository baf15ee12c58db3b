/*
 * Reads a whole file by stat, open, fstat and then read. Every failure after the first check goes
 * through one lambda that records the errno, empties contents and returns Unreadable. A file that
 * is absent at the stat or at the open returns Missing and leaves *error untouched.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kestrova {

FileRead ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& contents,
                         int* error) {
    contents.clear();
    int why = 0;
    // Clears contents again because a failure in the read loop happens after part of the file has
    // been appended.
    auto unreadable = [&](int code) {
        why = code;
        contents.clear();
        if (error) {
            *error = why;
        }
        return FileRead::Unreadable;
    };
    struct stat before;
    if (stat(path.c_str(), &before) != 0) {
        return errno == ENOENT ? FileRead::Missing : unreadable(errno);
    }
    if (!S_ISREG(before.st_mode)) {
        return unreadable(S_ISDIR(before.st_mode) ? EISDIR : EINVAL);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? FileRead::Missing : unreadable(errno);
    }
    // Closes the descriptor on every return after a successful open, the Read return included.
    struct Closer {
        int fd;
        explicit Closer(int open) : fd(open) {}
        ~Closer() { close(fd); }
        Closer(const Closer&) = delete;
        Closer& operator=(const Closer&) = delete;
    } closer{fd};
    struct stat info;
    if (fstat(fd, &info) != 0) {
        return unreadable(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return unreadable(EINVAL);
    }
    // Checked before any byte is read. With maxSize 1048576, a 2 MiB file fails here with EFBIG.
    if (static_cast<std::size_t>(info.st_size) > maxSize) {
        return unreadable(EFBIG);
    }
    contents.reserve(static_cast<std::size_t>(info.st_size));
    // Read on past the size fstat gave, so a file that grew since is still caught.
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return unreadable(errno);
        }
        if (n == 0) {
            return FileRead::Read;
        }
        contents.append(buffer, static_cast<std::size_t>(n));
        // Checked after each append, so with maxSize 100 a file that fstat saw at 80 bytes but
        // that has grown to 150 is still refused.
        if (contents.size() > maxSize) {
            return unreadable(EFBIG);
        }
    }
}

}  // namespace kestrova
