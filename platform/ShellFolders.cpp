/*
 * Resolves the home folder, the XDG base folders and the user's desktop, documents and cache
 * folders. HomeFolder prefers an absolute $HOME and falls back to the password database.
 * XdgBaseFolder takes an absolute environment value, else a path below the home. UserFolder reads
 * user-dirs.dirs from the config base folder, else falls back below the home. ShellFolderPath maps
 * the program's folder names onto these and converts the native result to GBK.
 */
#include "platform/ShellFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/GbkCodec.h"

namespace kestrova {
namespace {

// Only a leading slash makes a path absolute; an empty path is not absolute.
bool IsAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// Keeps a lone "/": "/home/u//" becomes "/home/u", while "/" stays "/".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The folder must be non-empty, and every caller checks for "" first. A folder of "/" joined with
// "x" gives "/x" with no doubled slash.
std::string JoinPath(const std::string& folder, std::string_view name) {
    return (folder.back() == '/' ? folder : folder + "/") + std::string(name);
}

// Reads the value of one assignment in user-dirs.dirs. The file is a shell fragment written
// by xdg-user-dirs-update: XDG_DESKTOP_DIR="$HOME/Desktop", the value double-quoted with
// backslash escapes, and either absolute or starting with $HOME. Anything else is not
// something the user's session would honour either, so it is ignored.
std::optional<std::string> ParseUserDirValue(std::string_view raw, const std::string& home) {
    std::string value;
    // Inside quotes a backslash takes the next character literally. A value whose closing quote is
    // missing is refused.
    if (!raw.empty() && raw.front() == '"') {
        bool closed = false;
        for (std::size_t i = 1; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                value += raw[++i];
            } else if (raw[i] == '"') {
                closed = true;
                break;
            } else {
                value += raw[i];
            }
        }
        if (!closed) {
            return std::nullopt;
        }
    } else {
        // An unquoted value ends at the first blank.
        value = std::string(raw.substr(0, raw.find_first_of(" \t")));
    }

    // Only a whole first component is expanded: "$HOME/Pictures" becomes "/home/u/Pictures", while
    // "$HOMEX" is left as it is and then fails the absolute check.
    for (std::string_view homeVariable : {"$HOME", "${HOME}"}) {
        if (value.compare(0, homeVariable.size(), homeVariable) == 0 &&
            (value.size() == homeVariable.size() || value[homeVariable.size()] == '/')) {
            // Without a known home, a value relative to $HOME cannot be resolved, so this
            // assignment is skipped.
            if (home.empty()) {
                return std::nullopt;
            }
            value.replace(0, homeVariable.size(), home);
            break;
        }
    }
    if (!IsAbsolute(value)) {
        return std::nullopt;
    }
    return WithoutTrailingSlashes(value);
}

// The folder user-dirs.dirs assigns to the key (e.g. "XDG_DESKTOP_DIR"). As in the shell
// that reads the file, the last assignment wins.
std::optional<std::string> UserDir(std::string_view key, const std::string& home) {
    const std::string configHome = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    if (configHome.empty()) {
        return std::nullopt;
    }
    // A missing or unreadable file leaves the stream failed, so the loop never runs and the result
    // is nullopt.
    std::ifstream file(JoinPath(configHome, "user-dirs.dirs"), std::ios::binary);
    std::optional<std::string> found;
    std::string line;
    while (std::getline(file, line)) {
        std::string_view rest(line);
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            continue;
        }
        rest.remove_prefix(start);
        // The key must be followed directly by "=", so "XDG_DESKTOP_DIR =" or a longer key sharing
        // the prefix does not match.
        if (rest.size() <= key.size() || rest.substr(0, key.size()) != key ||
            rest[key.size()] != '=') {
            continue;
        }
        rest.remove_prefix(key.size() + 1);
        // Drops the CR of a CRLF ending so that it cannot become part of an unquoted value.
        if (!rest.empty() && rest.back() == '\r') {
            rest.remove_suffix(1);
        }
        // An assignment that fails to parse does not erase an earlier valid one.
        if (auto value = ParseUserDirValue(rest, home)) {
            found = std::move(value);
        }
    }
    return found;
}

std::string UserFolder(std::string_view userDirsKey, std::string_view fallbackBelowHome) {
    const std::string home = HomeFolder();
    if (auto configured = UserDir(userDirsKey, home)) {
        return *configured;
    }
    if (home.empty()) {
        return {};
    }
    return JoinPath(home, fallbackBelowHome);
}

std::string CacheFolder() {
    const std::string base = XdgBaseFolder("XDG_CACHE_HOME", ".cache");
    if (base.empty()) {
        return {};
    }
    std::string folder = JoinPath(base, "kestrova");
    // A creation error is ignored here. The is_directory check decides instead, so a folder that
    // already exists, or a symbolic link to one, is still accepted.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        return {};
    }
    return folder;
}

}  // namespace

std::string HomeFolder() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing writes the environment once threads run
    if (const char* home = std::getenv("HOME"); home != nullptr && IsAbsolute(home)) {
        return WithoutTrailingSlashes(home);
    }
    // getpwuid_r is the thread-safe form; its buffer size is only a hint, 16 KiB is ample.
    struct passwd entry;
    struct passwd* result = nullptr;
    std::string buffer(16384, '\0');
    // Requires success, a found entry and an absolute home directory; anything else falls through
    // to "".
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 &&
        result != nullptr && result->pw_dir != nullptr && IsAbsolute(result->pw_dir)) {
        return WithoutTrailingSlashes(result->pw_dir);
    }
    return {};
}

std::string XdgBaseFolder(const char* variable, std::string_view fallbackBelowHome) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing writes the environment once threads run
    if (const char* value = std::getenv(variable); value != nullptr && IsAbsolute(value)) {
        return WithoutTrailingSlashes(value);
    }
    const std::string home = HomeFolder();
    if (home.empty()) {
        return {};
    }
    return JoinPath(home, fallbackBelowHome);
}

std::string ShellFolderPath(std::string_view name) {
    std::string native;
    // Names compare exactly and case-sensitively. Any other name leaves native empty.
    if (name == "Desktop") {
        native = UserFolder("XDG_DESKTOP_DIR", "Desktop");
    } else if (name == "Personal") {
        native = UserFolder("XDG_DOCUMENTS_DIR", "Documents");
    } else if (name == "Cache") {
        native = CacheFolder();
    }
    return NativePathToGbk(native);
}

bool DirectoryExists(std::string_view gbkPath) {
    // An empty path is refused without asking the file system.
    if (gbkPath.empty()) {
        return false;
    }
    std::error_code error;
    // The error_code overload does not throw, so any error reads as false.
    return std::filesystem::is_directory(GbkPathToNative(gbkPath), error);
}

}  // namespace kestrova
