#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "net/CurlTransport.h"
#include "net/ServerTable.h"
#include "tests/support/ServedFolder.h"
#include "tests/support/TemporaryHome.h"

namespace kestrova::testing {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A catalogue server on a loopback port of its own, serving pictures from "pics" and "docs",
// and an empty save folder, both in a temporary folder removed afterwards.
class DownloadServerTest : public ::testing::Test {
  protected:
    DownloadServerTest() {
        fs::create_directories(served() / "pics");
        fs::create_directories(served() / "docs");
        fs::create_directories(saveFolder());
    }

    const fs::path& served() const { return catalogue_.served(); }
    fs::path saveFolder() const { return root_ / "save"; }
    // The base URL in use, "http://127.0.0.1:<port>///".
    const std::string& base() const { return table_.At(0); }
    std::string Url(const std::string& path) const { return base() + path; }

    // A picture on the server, at "pics/<name>" unless another folder is given.
    void Publish(const std::string& name, const std::string& bytes,
                 const std::string& folder = "pics") {
        WriteFile(served() / folder / name, bytes);
    }

    std::vector<std::string> RequestedPaths() const {
        std::vector<std::string> paths;
        for (const RequestRecord& record : server_->Requests()) {
            paths.push_back(record.path);
        }
        return paths;
    }

    ServedFolder catalogue_{"served"};
    const fs::path& root_ = catalogue_.root();
    CatalogueServer* const server_ = &catalogue_.server();
    ServerTable table_{catalogue_.host(), catalogue_.host()};
    CurlTransport transport_;
};

// A body big enough to take many chunks, with bytes that show a reordering or a loss.
inline std::string PictureBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    }
    return bytes;
}

}  // namespace kestrova::testing
