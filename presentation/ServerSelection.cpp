#include "presentation/ServerSelection.h"

namespace kestrova {

void ServerSelection::ChooseNetwork(TabControls& clicked, bool cmcc) {
    clicked.cmccDown = cmcc;
    logoPicture = cmcc ? 1 : 0;
    const int library = libraryTab.library;
    if (library >= 1 && library <= 3) {
        ServerIndex = (cmcc ? 0 : 3) + library - 1;
    }
}

void ServerSelection::ChooseLibrary(TabControls& clicked, int library) {
    clicked.library = library;
    ServerIndex = (libraryTab.cmccDown ? 0 : 3) + library - 1;
}

void ServerSelection::BtnCMCCClick() {
    ChooseNetwork(libraryTab, true);
}
void ServerSelection::BtnCNCClick() {
    ChooseNetwork(libraryTab, false);
}
void ServerSelection::RadioButton1Click() {
    ChooseLibrary(libraryTab, 1);
}
void ServerSelection::RadioButton2Click() {
    ChooseLibrary(libraryTab, 2);
}
void ServerSelection::RadioButton3Click() {
    ChooseLibrary(libraryTab, 3);
}
void ServerSelection::BtnCMCCSoftClick() {
    ChooseNetwork(softwareTab, true);
}
void ServerSelection::BtnCNCSoftClick() {
    ChooseNetwork(softwareTab, false);
}
void ServerSelection::RadioButton6Click() {
    ChooseLibrary(softwareTab, 1);
}
void ServerSelection::RadioButton4Click() {
    ChooseLibrary(softwareTab, 2);
}
void ServerSelection::RadioButton5Click() {
    ChooseLibrary(softwareTab, 3);
}

}  // namespace kestrova
