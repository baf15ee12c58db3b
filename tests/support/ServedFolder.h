#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TemporaryFolder.h"
#include "tools/catalogue-server/CatalogueServer.h"

namespace kestrova::testing {

// A temporary folder served by the catalogue server on a loopback port of its own, listening
// from construction on. The server serves the whole folder, or only the subfolder named, so a
// test can keep files beside the catalogue (a save folder, a file the server must not reach).
// The server stops before the folder is removed. Link with kestrova_catalogue_server.
class ServedFolder {
  public:
    explicit ServedFolder(const std::string& servedSubfolder = "")
        : folder_("kestrova-served"),
          served_(servedSubfolder.empty() ? folder_.path() : folder_.path() / servedSubfolder),
          server_(MakeServed(served_)) {
        port_ = server_.Start();
    }
    ServedFolder(const ServedFolder&) = delete;
    ServedFolder& operator=(const ServedFolder&) = delete;

    // The temporary folder, and the folder the server serves (the same unless a subfolder was
    // named).
    const TemporaryFolder& folder() const { return folder_; }
    const std::filesystem::path& root() const { return folder_.path(); }
    const std::filesystem::path& served() const { return served_; }

    CatalogueServer& server() { return server_; }
    std::uint16_t port() const { return port_; }
    // "127.0.0.1:<port>", as a server table takes it.
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

    // Writes bytes to a file below the served folder, making the folders on the way.
    void Write(const std::string& relativePath, const std::string& bytes) const {
        const std::filesystem::path file = served_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

  private:
    static std::string MakeServed(const std::filesystem::path& served) {
        std::filesystem::create_directories(served);
        return served.string();
    }

    TemporaryFolder folder_;
    std::filesystem::path served_;
    CatalogueServer server_;
    std::uint16_t port_ = 0;
};

}  // namespace kestrova::testing
