#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "net/CurlTransport.h"
#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "tests/support/Fakes.h"
#include "tests/support/ServedFolder.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WiredPorts.h"

namespace kestrova::testing {

// The main window's state with fake ports, a home folder of its own and a catalogue server on
// a loopback port of its own serving a folder the test writes into.
class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() { std::filesystem::create_directories(catalogue.served() / "qv"); }

    // Writes a document under the catalogue root; the text is UTF-8 and stored as GBK.
    void Document(const std::string& path, const std::string& utf8) {
        catalogue.Write(path, Utf8ToGbk(utf8));
    }

    // A configuration with the given first line and our own version.
    void Configuration(const std::string& categories, const std::string& version = "1.7.2.0") {
        Document("qv/config.xml", categories + "\r\n" + version +
                                      "|http://example.net/setup.exe|tip t|announcement a\r\n");
    }

    MainWindowState& Window() {
        if (!state) {
            state = std::make_unique<MainWindowState>(WiredPorts(ports, *transportInUse, settings),
                                                      *table);
        }
        return *state;
    }
    MainWindowState& StartWindow() {
        Window().StartUp();
        return *state;
    }

    TemporaryHome home;
    ServedFolder catalogue;
    CatalogueServer* const server = &catalogue.server();
    std::unique_ptr<ServerTable> table =
        std::make_unique<ServerTable>(catalogue.host(), catalogue.host());
    SettingsFile settings{SettingsFile::DefaultPath()};
    FakeWindowPorts ports;
    CurlTransport transport;
    HttpTransport* transportInUse = &transport;  // a test may wrap the real one
    std::unique_ptr<MainWindowState> state;
};

}  // namespace kestrova::testing
