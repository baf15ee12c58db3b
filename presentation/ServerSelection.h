#pragma once

#include <cstdint>

namespace kestrova {

// The network buttons and library radio buttons of both tabs. Each tab's two network buttons
// form one exclusive group and its three radio buttons another; the tabs' controls are
// independent, but every handler consults the library tab's controls, whichever tab the
// click came from. A click only moves ServerIndex (and the logo): nothing is reloaded.
class ServerSelection {
  public:
    explicit ServerSelection(std::int32_t& serverIndex) : ServerIndex(serverIndex) {}
    // It moves the owner's ServerIndex: a copy would move the same one.
    ServerSelection(const ServerSelection&) = delete;
    ServerSelection& operator=(const ServerSelection&) = delete;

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

    struct TabControls {
        bool cmccDown = true;  // else the second network's button is down
        int library = 1;       // 1, 2 or 3: which radio button is selected, 0 for none
    };
    TabControls libraryTab;
    TabControls softwareTab;
    int logoPicture = 1;  // picture of the network image list shown as the logo

    std::int32_t& ServerIndex;

  private:
    void ChooseNetwork(TabControls& clicked, bool cmcc);
    void ChooseLibrary(TabControls& clicked, int library);
};

}  // namespace kestrova
