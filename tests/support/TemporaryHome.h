#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace kestrova::testing {

// A fresh folder of the test's own that stands in for the user's home: HOME points at it and
// the XDG variables are cleared, so nothing the test does can touch the real configuration.
// Every variable changed is put back and the folder removed when the object goes.
class TemporaryHome {
  public:
    TemporaryHome() {
        Set("HOME", path_);
        Unset("XDG_CONFIG_HOME");
        Unset("XDG_CACHE_HOME");
        Unset("XDG_DATA_HOME");
    }

    ~TemporaryHome() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& path() const { return path_; }
    std::filesystem::path root() const { return path_; }

    void Set(const std::string& name, const std::string& value) {
        Remember(name);
        setenv(name.c_str(), value.c_str(), 1);
    }

    void Unset(const std::string& name) {
        Remember(name);
        unsetenv(name.c_str());
    }

  private:
    void Remember(const std::string& name) {
        if (saved_.count(name) == 0) {
            const char* value = std::getenv(name.c_str());
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }

    TemporaryFolder folder_{"kestrova-home"};
    std::string path_ = folder_.path().string();
    std::map<std::string, std::optional<std::string>> saved_;
};

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Whole buffers, not a character at a time: a test reads files of several megabytes.
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The names in a folder, to show that nothing (a stray temporary file) was left behind.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kestrova::testing
