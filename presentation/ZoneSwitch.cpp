#include "presentation/ZoneSwitch.h"
#include "core/Texts.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"

namespace kestrova {

void ZoneSwitch::ChkSelfMouseDown() {
    if (panels_.zone.ZoneMode()) {
        LeaveZone();
    } else {
        EnterZone();
    }
}

void ZoneSwitch::EnterZone() {
    if (panels_.session.ZoneUser().empty()) {
        std::optional<std::string> user = ports_.zoneLogin.ShowZoneLogin(catalogue_.ZoneList);
        if (!user) {
            return;  // cancelled: zone mode stays off
        }
        panels_.session.ZoneUserChanged(std::move(*user));
    }
    panels_.zone.EnterZoneMode();
    panels_.categoryBar.ShowZoneButtonLook(true);
    panels_.frame.ShowZoneUser(panels_.session.ZoneUser());
    panels_.categoryBar.ShowZoneEditingButtons();
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    if (!catalogue_.ZoneList[category].empty()) {
        reloadCategory_();
    } else {
        panels_.zone.ShowEditingGrid();  // nothing chosen yet: the user starts choosing at once
    }
}

void ZoneSwitch::LeaveZone() {
    // Only No keeps zone mode: Yes and the box's title-bar button both leave it.
    if (ports_.messages.AskYesNoOrClose(texts::kConfirmLeaveZone) == MessagePort::QuestionEnd::No) {
        return;
    }
    panels_.zone.LeaveZoneMode();
    panels_.categoryBar.ShowZoneButtonLook(false);
    for (TextList& stems : catalogue_.ZoneList) {
        stems.clear();  // the zone file keeps the selection
    }
    panels_.session.ZoneUserChanged("");
    panels_.categoryBar.ClearPager();
    panels_.frame.ShowZoneUser("");
    panels_.categoryBar.BuildPager(catalogue_.CurrentCategory);
    panels_.pictureGrid.ShowsPage(
        PictureGridPanel::kWholeCategory);  // as "全部", pressed again, says
    reloadCategory_();
}

void ZoneSwitch::EnterRememberedZone() {
    const std::string& user = panels_.session.ZoneUser();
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
