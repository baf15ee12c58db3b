/*
 * Builds one tab's choice of server and keeps it drawn from the state's server selection and
 * server health. The constructor picks the tab's layout, then puts the two network buttons in one
 * button group and connects the speed test. Every click is forwarded through handle_ to a member
 * of ServerSelection. Sync redraws the choices only when the selection's changes moved, and
 * redraws the health when the health's changes moved or when the choices were just redrawn.
 */
#include "ui/window/ServerBarView.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>

#include "core/Texts.h"
#include "presentation/ServerHealthTips.h"
#include "ui/Artwork.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/WindowWidgets.h"

namespace kestrova {

ServerBarView::ServerBarView(Tab tab, QWidget* networkRow, QWidget* choiceRow,
                             MainWindowState& state, HandleEvent handle)
    : QObject(networkRow), tab_(tab), state_(state), handle_(std::move(handle)) {
    if (tab_ == Tab::Library) {
        BuildLibraryTab(networkRow, choiceRow);
    } else {
        BuildSoftwareTab(choiceRow);
    }
    // A QButtonGroup is exclusive by default, so checking one of the two checkable network buttons
    // unchecks the other.
    auto* networks = new QButtonGroup(networkRow);
    networks->addButton(telecomButton_);
    networks->addButton(netcomButton_);
    // Both build methods make speedTestButton_, so it exists here on either tab.
    connect(speedTestButton_, &QPushButton::clicked, this,
            [this] { handle_([this] { state_.Servers().SpeedButton4Click(); }); });
}

void ServerBarView::BuildLibraryTab(QWidget* networkRow, QWidget* choiceRow) {
    telecomButton_ =
        Named(MakeFlatButton(networkRow, texts::kTelecom, {8, 12, 100, 25}, true), "telecomButton");
    netcomButton_ =
        Named(MakeFlatButton(networkRow, texts::kNetcom, {112, 12, 100, 25}, true), "netcomButton");
    networkLogo_ = Named(new QLabel(choiceRow), "networkLogo");
    networkLogo_->setGeometry(8, 7, 148, 47);
    speedTestButton_ =
        Named(new QPushButton(ToQt(texts::kSpeedTest), choiceRow), "speedTestButton");
    speedTestButton_->setGeometry(164, 18, 50, 25);
    const std::array<std::string_view, 3> captions = {texts::kLibrary1, texts::kLibrary2,
                                                      texts::kLibrary3};
    const std::array<const char*, 3> choiceNames = {"library1Choice", "library2Choice",
                                                    "library3Choice"};
    const std::array<const char*, 3> speedNames = {"librarySpeed1", "librarySpeed2",
                                                   "librarySpeed3"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Rows start at 2 and step by 19, giving tops 2, 21 and 40, each row 18 pixels high.
        const int top = 2 + static_cast<int>(i) * 19;
        libraryChoices_[i] = Named(new QRadioButton(ToQt(captions[i]), choiceRow), choiceNames[i]);
        libraryChoices_[i]->setGeometry(226, top, 70, 18);
        libraryChoices_[i]->setFont(SongtiFont(12, true));
        // Each library's speed label stands beside its choice, from 300, in white.
        speeds_[i] = Named(MakeLabel(choiceRow, texts::kSpeedUnknown, {300, top, 120, 18},
                                     SongtiFont(12), Qt::white),
                           speedNames[i]);
    }
    // On the picture tab each control calls its own ServerSelection member, with the names as they
    // stand.
    Forward(telecomButton_, &ServerSelection::BtnCMCCClick);
    Forward(netcomButton_, &ServerSelection::BtnCNCClick);
    Forward(libraryChoices_[0], &ServerSelection::RadioButton1Click);
    Forward(libraryChoices_[1], &ServerSelection::RadioButton2Click);
    Forward(libraryChoices_[2], &ServerSelection::RadioButton3Click);
}

void ServerBarView::BuildSoftwareTab(QWidget* group) {
    telecomButton_ = Named(MakeFlatButton(group, texts::kTelecom, {6, 22, 84, 25}, true),
                           "softwareTelecomButton");
    netcomButton_ = Named(MakeFlatButton(group, texts::kNetcom, {94, 22, 84, 25}, true),
                          "softwareNetcomButton");
    const std::array<std::string_view, 3> captions = {texts::kLibrary1, texts::kLibrary2,
                                                      texts::kLibrary3};
    const std::array<const char*, 3> choiceNames = {
        "softwareLibrary1Choice", "softwareLibrary2Choice", "softwareLibrary3Choice"};
    const std::array<const char*, 3> speedNames = {"softwareSpeed1", "softwareSpeed2",
                                                   "softwareSpeed3"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Rows start at 54 and step by 22, giving tops 54, 76 and 98. The last row ends at 118, so
        // the speed test at 128 sits clear below it.
        const int top = 54 + static_cast<int>(i) * 22;
        libraryChoices_[i] = Named(new QRadioButton(ToQt(captions[i]), group), choiceNames[i]);
        libraryChoices_[i]->setGeometry(10, top, 72, 20);
        libraryChoices_[i]->setFont(SongtiFont(12, true));
        speeds_[i] = Named(new QLabel(ToQt(texts::kSpeedUnknown), group), speedNames[i]);
        speeds_[i]->setGeometry(86, top, 92, 20);
        speeds_[i]->setFont(SongtiFont(12));
    }
    speedTestButton_ =
        Named(new QPushButton(ToQt(texts::kSpeedTestSoft), group), "softwareSpeedTestButton");
    speedTestButton_->setGeometry(52, 128, 80, 25);
    Forward(telecomButton_, &ServerSelection::BtnCMCCSoftClick);
    Forward(netcomButton_, &ServerSelection::BtnCNCSoftClick);
    // On the software tab the first choice calls RadioButton6Click, the second RadioButton4Click
    // and the third RadioButton5Click, so the order does not follow the members' numbers.
    Forward(libraryChoices_[0], &ServerSelection::RadioButton6Click);
    Forward(libraryChoices_[1], &ServerSelection::RadioButton4Click);
    Forward(libraryChoices_[2], &ServerSelection::RadioButton5Click);
}

// The member pointer lets one helper connect all five controls of a tab. The call runs inside
// handle_, like every other event.
void ServerBarView::Forward(QAbstractButton* button, void (ServerSelection::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { handle_([this, handler] { (state_.Servers().*handler)(); }); });
}

void ServerBarView::Sync() {
    // Sync redraws the choices only when choicesDrawn_ reports that the selection's Changes moved.
    // Forget on healthDrawn_ then makes the health redraw in the same Sync.
    if (choicesDrawn_.Moved(state_.Servers().Changes())) {
        SyncChoices();
        healthDrawn_.Forget();  // a library choice's server follows the network chosen
    }
    if (healthDrawn_.Moved(state_.Health().Changes())) {
        SyncHealth();
    }
}

void ServerBarView::SyncChoices() {
    const ServerSelection& servers = state_.Servers();
    const bool library = tab_ == Tab::Library;
    // The choice and speed captions are this tab's own. On the software tab networkLogo_ is null,
    // so the logo is skipped.
    const auto& choice = library ? servers.LibraryTab() : servers.SoftwareTab();
    const auto& speeds = library ? servers.LibrarySpeedCaptions() : servers.SoftwareSpeedCaptions();
    if (networkLogo_) {
        networkLogo_->setPixmap(NetworkLogo(servers.LogoPicture()));
    }
    // Both network buttons follow one flag, so exactly one of them is checked.
    telecomButton_->setChecked(choice.cmccDown);
    netcomButton_->setChecked(!choice.cmccDown);
    for (std::size_t i = 0; i < 3; ++i) {
        // choice.library counts from 1. A value outside 1 to 3 checks no radio button and leaves
        // checked whichever one was checked before.
        if (choice.library == static_cast<int>(i) + 1) {
            libraryChoices_[i]->setChecked(true);
        }
        speeds_[i]->setText(ToQt(speeds[i]));
    }
}

void ServerBarView::SyncHealth() {
    // The library choices of both tabs name the servers of the network the picture tab shows.
    const bool cmcc = state_.Servers().LibraryTab().cmccDown;
    // The network buttons take their index from NetworkButtonIndex. The library choices use
    // LibraryChoiceIndex with the picture tab's network flag and a 1-based library number, on the
    // software tab as well.
    ShowHealth(telecomButton_, NetworkButtonIndex(true));
    ShowHealth(netcomButton_, NetworkButtonIndex(false));
    for (std::size_t i = 0; i < 3; ++i) {
        ShowHealth(libraryChoices_[i], LibraryChoiceIndex(cmcc, static_cast<int>(i) + 1));
    }
}

void ServerBarView::ShowHealth(QAbstractButton* choice, std::int32_t index) {
    // The tooltip is built from the state's table and health, the index and the current time, so
    // it is only as fresh as the last health redraw.
    choice->setToolTip(ToQt(
        ServerHealthTip(state_.Table(), state_.Health(), index, std::chrono::system_clock::now())));
    // The failed mark's icon is made on first use and then shared by every button of this view.
    if (failedMark_.isNull()) {
        failedMark_ = QIcon(FailedServerMark());
    }
    // An empty QIcon removes the mark from a server whose last try did not fail.
    choice->setIcon(state_.Health().FailedLast(index) ? failedMark_ : QIcon());
    choice->setIconSize(QSize(8, 8));
}

}  // namespace kestrova
