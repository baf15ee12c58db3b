#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "net/HttpTransport.h"
#include "net/ServerTable.h"
#include "presentation/Ports.h"

namespace kestrova {

// The server panel of both tabs: the network buttons, the library radio buttons, the logo and
// the speed test with its labels.
//
// Each tab's two network buttons form one exclusive group and its three radio buttons another;
// the tabs' controls are independent, but every handler consults the library tab's controls,
// whichever tab the click came from. A click only moves ServerIndex (and the logo): nothing is
// reloaded. The speed test times one download from the server in use and shows the rate beside
// its library on both tabs.
class ServerSelection {
  public:
    struct TabControls {
        bool cmccDown = true;  // else the second network's button is down
        int library = 1;       // 1, 2 or 3: which radio button is selected, 0 for none
    };

    // `serverIndex` is the window's, shared with the fetches that fail over.
    ServerSelection(std::int32_t& serverIndex, const ServerTable& table, HttpTransport& transport,
                    const ClockPort& clock);
    // With the library tab's controls set otherwise than the start-up's.
    ServerSelection(std::int32_t& serverIndex, const ServerTable& table, HttpTransport& transport,
                    const ClockPort& clock, TabControls libraryTab);
    // It moves the owner's ServerIndex: a copy would move the same one.
    ServerSelection(const ServerSelection&) = delete;
    ServerSelection& operator=(const ServerSelection&) = delete;
    ~ServerSelection() = default;

    // The start-up's reset: the first network's logo.
    void StartUp();

    // Library tab ("图库模式").
    void BtnCMCCClick();
    void BtnCNCClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    // Software tab ("软件模式").
    void BtnCMCCSoftClick();
    void BtnCNCSoftClick();
    void RadioButton6Click();  // "图库1"
    void RadioButton4Click();  // "图库2"
    void RadioButton5Click();  // "图库3"
    // Both speed-test buttons. A failed request throws, and the labels keep their texts.
    void SpeedButton4Click();

    const TabControls& LibraryTab() const { return libraryTab_; }
    const TabControls& SoftwareTab() const { return softwareTab_; }
    int LogoPicture() const { return logoPicture_; }  // of the network image list
    // The speed-test results per library ("图库1" to "图库3"): Label4 to Label6 on the picture
    // tab, Label17 to Label19 on the software tab.
    const std::array<std::string, 3>& LibrarySpeedCaptions() const { return librarySpeeds_; }
    const std::array<std::string, 3>& SoftwareSpeedCaptions() const { return softwareSpeeds_; }

    // Moves with every handler that may have changed what the panel shows, one that throws
    // included, so that a view re-syncs the panel only when it moved.
    unsigned Changes() const { return changes_; }

  private:
    void ChooseNetwork(TabControls& clicked, bool cmcc);
    void ChooseLibrary(TabControls& clicked, int library);

    std::int32_t& serverIndex_;
    const ServerTable& table_;
    HttpTransport& transport_;
    const ClockPort& clock_;
    TabControls libraryTab_;
    TabControls softwareTab_;
    int logoPicture_ = 1;
    std::array<std::string, 3> librarySpeeds_;
    std::array<std::string, 3> softwareSpeeds_;
    unsigned changes_ = 0;
};

}  // namespace kestrova
