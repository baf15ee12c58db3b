/*
 * Shows a fresh modal zone login and returns the accepted user, or nothing when it is cancelled;
 * the unique_ptr deletes the dialog on return.
 */
#include "ui/ports/QtZoneLogin.h"

#include <memory>

#include "ui/dialogs/ZoneLoginDialog.h"

namespace kestrova {

std::optional<std::string> QtZoneLogin::ShowZoneLogin(std::vector<TextList>& zoneLists) {
    const auto dialog = std::make_unique<ZoneLoginDialog>(
        &owner_, ZoneLoginPorts{messages_, store_, slowWork_}, guard_, zoneLists);
    if (dialog->exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog->User();
}

}  // namespace kestrova
