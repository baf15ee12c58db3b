// The zone switch: entering zone mode (through the login dialog when no user is logged in, or
// at start-up for the user of the last run) and leaving it.
#include "core/Texts.h"
#include "presentation/MainWindowState.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"

namespace kestrova {

ZonePanel::Wiring MainWindowState::ZoneWiring() {
    return {
        .user = [this]() -> const std::string& { return session.ZoneUser(); },
        .reloadCategory = [this] { ReloadCategory(); },
        .showInPictureGrid =
            [this](const TextList& cells) {
                pictureGrid.ShowsPage(PictureGridPanel::kWholeCategory);
                FillGrid(pictureGrid.GridToFill(), cells);
            },
    };
}

void MainWindowState::ChkSelfMouseDown() {
    if (ZoneMode()) {
        LeaveZone();
    } else {
        EnterZone();
    }
}

void MainWindowState::EnterZone() {
    if (session.ZoneUser().empty()) {
        std::optional<std::string> user = ports_.zoneLogin.ShowZoneLogin(catalogue.ZoneList);
        if (!user) {
            return;  // cancelled: zone mode stays off
        }
        session.ZoneUserChanged(std::move(*user));
    }
    zone.EnterZoneMode();
    categoryBar.ShowZoneButtonLook(true);
    frame.ShowZoneUser(session.ZoneUser());
    categoryBar.ShowZoneEditingButtons();
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    if (!catalogue.ZoneList[category].empty()) {
        ReloadCategory();
    } else {
        zone.ShowEditingGrid();  // nothing chosen yet: the user starts choosing at once
    }
}

void MainWindowState::LeaveZone() {
    // Only No keeps zone mode: Yes and the box's title-bar button both leave it.
    if (ports_.messages.AskYesNoOrClose(texts::kConfirmLeaveZone) == MessagePort::QuestionEnd::No) {
        return;
    }
    zone.LeaveZoneMode();
    categoryBar.ShowZoneButtonLook(false);
    for (TextList& stems : catalogue.ZoneList) {
        stems.clear();  // the zone file keeps the selection
    }
    session.ZoneUserChanged("");
    categoryBar.ClearPager();
    frame.ShowZoneUser("");
    categoryBar.BuildPager(catalogue.CurrentCategory);
    pictureGrid.ShowsPage(PictureGridPanel::kWholeCategory);  // as "全部", pressed again, says
    ReloadCategory();
}

void MainWindowState::EnterRememberedZone() {
    const std::string& user = session.ZoneUser();
    if (user.empty()) {
        return;
    }
    // Read before anything shows the user as logged in: a zone file that cannot be read ends
    // this step with its error box and leaves the window as it was.
    const std::string selection = ports_.zoneStore.Read(ZoneSection(user), kUserSelectKey);
    LoadZoneSelection(catalogue.ZoneList, selection);
    EnterZone();  // the zone button's look and the welcome come first there, as at a login
}

}  // namespace kestrova
