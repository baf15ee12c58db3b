#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

constexpr std::size_t kNameMax = NAME_MAX;
constexpr std::string_view kRandomPart = ".XXXXXX";  // filled in by mkostemps
constexpr std::size_t kRandomLetters = kRandomPart.size() - 1;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<folder>/.<name>.XXXXXX.kestrova-part" (see AtomicFile.h). The name part is shortened at a
// UTF-8 character boundary when the whole would not fit in one file name.
std::string TemporaryTemplateFor(const std::string& target) {
    std::string name = NameOf(target);
    const std::size_t room = kNameMax - 1 - kRandomPart.size() - kTemporaryFileSuffix.size();
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name.resize(cut);
    }
    std::string folder = FolderOf(target);
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder + "." + name + std::string(kRandomPart) + std::string(kTemporaryFileSuffix);
}

bool IsRandomLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The umask can only be read race-free from /proc: umask() itself sets it, and another
// thread creating a file in between would get the wrong mode.
mode_t ProcessUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            try {
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
            } catch (...) {
                break;
            }
        }
    }
    return 022;
}

// mkstemp creates 0600 files; a replaced file keeps its own mode and a new one gets the
// mode any other program's new file would get.
mode_t ModeForTarget(const std::string& target) {
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    return 0666 & ~ProcessUmask();
}

// Makes the rename itself durable. Best effort: some file systems refuse fsync on a folder.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool ReplaceFileAtomically(const std::string& nativePath, std::string_view bytes) {
    AtomicFileWriter writer(nativePath);
    return writer.Open() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

AtomicFileWriter::AtomicFileWriter(std::string nativeTarget) : target_(std::move(nativeTarget)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Abort();
}

bool AtomicFileWriter::Open() {
    Abort();
    failed_ = false;
    if (target_.empty() || target_.back() == '/') {
        failed_ = true;
        return false;
    }
    std::string path = TemporaryTemplateFor(target_);
    fd_ = mkostemps(path.data(), static_cast<int>(kTemporaryFileSuffix.size()), O_CLOEXEC);
    if (fd_ < 0) {
        failed_ = true;
        return false;
    }
    // Marks the temporary as in use, so that another copy of the program starting now does
    // not take it for a leftover. Best effort: a file system without locks just has no mark.
    flock(fd_, LOCK_EX | LOCK_NB);
    temporaryPath_ = std::move(path);
    return true;
}

bool AtomicFileWriter::Write(const char* data, std::size_t size) {
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return false;
    }
    while (size > 0) {
        const ssize_t n = write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed_ = true;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0 || failed_) {
        Abort();
        return false;
    }
    // Best effort: a FAT memory stick refuses modes, and a download there must still work.
    fchmod(fd_, ModeForTarget(target_));
    const bool written = fsync(fd_) == 0;
    // close() can report a delayed write error, so its result counts too.
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed || rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
        Abort();
        return false;
    }
    temporaryPath_.clear();
    SyncFolder(FolderOf(target_));
    return true;
}

void AtomicFileWriter::Abort() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

bool IsLeftoverTemporaryName(std::string_view name) {
    // "." + at least one byte of name + "." + the random letters + the suffix
    constexpr std::size_t kShortest = 1 + 1 + 1 + kRandomLetters + kTemporaryFileSuffix.size();
    if (name.size() < kShortest || name.front() != '.' || !name.ends_with(kTemporaryFileSuffix)) {
        return false;
    }
    name.remove_suffix(kTemporaryFileSuffix.size());
    const std::string_view random = name.substr(name.size() - kRandomLetters);
    return name[name.size() - kRandomLetters - 1] == '.' &&
           std::all_of(random.begin(), random.end(), IsRandomLetter);
}

std::size_t RemoveLeftoverTemporaryFiles(const std::string& nativeFolder) {
    DIR* dir = opendir(nativeFolder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    std::vector<std::string> candidates;
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the stream is this call's own, read by one thread
    while (const dirent* entry = readdir(dir)) {
        if (IsLeftoverTemporaryName(entry->d_name)) {
            candidates.emplace_back(entry->d_name);
        }
    }
    const int folder = dirfd(dir);
    std::size_t removed = 0;
    for (const std::string& name : candidates) {
        // Looked at before opening, so that a device or a FIFO of that name is never opened;
        // opened without following a link, so that a link is never taken for its target.
        struct stat named;
        if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode)) {
            continue;
        }
        const int fd =
            openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat opened;
        // The lock fails while a writer still holds the file; the name is checked again so
        // that only the file looked at goes.
        if (fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino && S_ISREG(opened.st_mode) &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && unlinkat(folder, name.c_str(), 0) == 0) {
            ++removed;
        }
        close(fd);
    }
    closedir(dir);
    return removed;
}

}  // namespace kestrova
