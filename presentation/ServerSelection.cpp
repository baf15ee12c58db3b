/*
 * Handles the server panel's clicks. Each click sets the clicked tab's controls and moves the
 * shared server index, taking the other half of the index from the library tab's controls
 * whichever tab was clicked. StartUp, ChooseNetwork and ChooseLibrary bump changes_ before
 * anything else. The shorter constructor starts the library tab from default TabControls, and both
 * constructors fill every speed caption with the unknown-speed text.
 */
#include "presentation/ServerSelection.h"

#include "core/Texts.h"

namespace kestrova {

ServerSelection::ServerSelection(std::int32_t& serverIndex, const ServerTable& table,
                                 HttpTransport& transport, const ClockPort& clock)
    : ServerSelection(serverIndex, table, transport, clock, TabControls{}) {}

ServerSelection::ServerSelection(std::int32_t& serverIndex, const ServerTable& table,
                                 HttpTransport& transport, const ClockPort& clock,
                                 TabControls libraryTab)
    : serverIndex_(serverIndex),
      table_(table),
      transport_(transport),
      clock_(clock),
      libraryTab_(libraryTab) {
    librarySpeeds_.fill(std::string(texts::kSpeedUnknown));
    // The software tab's captions start as a copy of the library tab's filled array.
    softwareSpeeds_ = librarySpeeds_;
}

void ServerSelection::StartUp() {
    ++changes_;
    // Only the logo is reset; the tab controls and the server index are left as they are.
    logoPicture_ = 1;
}

void ServerSelection::ChooseNetwork(TabControls& clicked, bool cmcc) {
    ++changes_;
    clicked.cmccDown = cmcc;
    logoPicture_ = cmcc ? 1 : 0;
    const int library = libraryTab_.library;
    // With no library selected on the library tab (library 0), the network and logo still change
    // but ServerIndex stays put.
    if (library >= 1 && library <= 3) {
        serverIndex_ = (cmcc ? 0 : 3) + library - 1;
    }
}

void ServerSelection::ChooseLibrary(TabControls& clicked, int library) {
    ++changes_;
    clicked.library = library;
    // The library is not range-checked here, and the network comes from the library tab: for
    // example, the software tab's "图库2" with the library tab on the second network gives 3 + 2 - 1
    // = 4.
    serverIndex_ = (libraryTab_.cmccDown ? 0 : 3) + library - 1;
}

void ServerSelection::BtnCMCCClick() {
    ChooseNetwork(libraryTab_, true);
}
void ServerSelection::BtnCNCClick() {
    ChooseNetwork(libraryTab_, false);
}
void ServerSelection::RadioButton1Click() {
    ChooseLibrary(libraryTab_, 1);
}
void ServerSelection::RadioButton2Click() {
    ChooseLibrary(libraryTab_, 2);
}
void ServerSelection::RadioButton3Click() {
    ChooseLibrary(libraryTab_, 3);
}
void ServerSelection::BtnCMCCSoftClick() {
    ChooseNetwork(softwareTab_, true);
}
void ServerSelection::BtnCNCSoftClick() {
    ChooseNetwork(softwareTab_, false);
}
void ServerSelection::RadioButton6Click() {
    ChooseLibrary(softwareTab_, 1);
}
void ServerSelection::RadioButton4Click() {
    ChooseLibrary(softwareTab_, 2);
}
void ServerSelection::RadioButton5Click() {
    ChooseLibrary(softwareTab_, 3);
}

}  // namespace kestrova
