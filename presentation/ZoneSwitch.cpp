// The zone switch: entering zone mode (through the login dialog when no user is logged in, or
// at start-up for the user of the last run) and leaving it.
#include "core/Texts.h"
#include "presentation/MainWindowState.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"

namespace kestrova {

ZonePanel::Wiring MainWindowState::ZoneWiring() {
    return {
        .user = [this]() -> const std::string& { return session_.ZoneUser(); },
        .reloadCategory = [this] { ReloadCategory(); },
        .showInPictureGrid =
            [this](TextList cells) {
                pictureGrid_.ShowsPage(PictureGridPanel::kWholeCategory);
                FillGrid(pictureGrid_.GridToFill(), std::move(cells));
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
    if (session_.ZoneUser().empty()) {
        std::optional<std::string> user = ports_.zoneLogin.ShowZoneLogin(catalogue_.ZoneList);
        if (!user) {
            return;  // cancelled: zone mode stays off
        }
        session_.ZoneUserChanged(std::move(*user));
    }
    zone_.EnterZoneMode();
    categoryBar_.ShowZoneButtonLook(true);
    frame_.ShowZoneUser(session_.ZoneUser());
    categoryBar_.ShowZoneEditingButtons();
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    if (!catalogue_.ZoneList[category].empty()) {
        ReloadCategory();
    } else {
        zone_.ShowEditingGrid();  // nothing chosen yet: the user starts choosing at once
    }
}

void MainWindowState::LeaveZone() {
    // Only No keeps zone mode: Yes and the box's title-bar button both leave it.
    if (ports_.messages.AskYesNoOrClose(texts::kConfirmLeaveZone) == MessagePort::QuestionEnd::No) {
        return;
    }
    zone_.LeaveZoneMode();
    categoryBar_.ShowZoneButtonLook(false);
    for (TextList& stems : catalogue_.ZoneList) {
        stems.clear();  // the zone file keeps the selection
    }
    session_.ZoneUserChanged("");
    categoryBar_.ClearPager();
    frame_.ShowZoneUser("");
    categoryBar_.BuildPager(catalogue_.CurrentCategory);
    pictureGrid_.ShowsPage(PictureGridPanel::kWholeCategory);  // as "全部", pressed again, says
    ReloadCategory();
}

void MainWindowState::EnterRememberedZone() {
    const std::string& user = session_.ZoneUser();
    if (user.empty()) {
        return;
    }
    // Read before anything shows the user as logged in: a zone file that cannot be read ends
    // this step with its error box and leaves the window as it was.
    const std::string selection = ports_.zoneStore.Read(ZoneSection(user), kUserSelectKey);
    LoadZoneSelection(catalogue_.ZoneList, selection);
    EnterZone();  // the zone button's look and the welcome come first there, as at a login
}

}  // namespace kestrova
