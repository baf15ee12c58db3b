/*
 * Holds the session values in memory. StartUp loads them from the settings file, the folder
 * chooser and the zone login edit them, and FormClose saves a copy that also carries the
 * command-line hosts remembered before StartUp.
 */
#include "presentation/SessionPanel.h"

#include <utility>

#include "core/Texts.h"
#include "platform/GbkCodec.h"

namespace kestrova {

void SessionPanel::RememberCommandLineHosts(const CommandLine& options) {
    commandLineHosts_ = {options.telecomHost, options.netcomHost};
}

void SessionPanel::StartUp() {
    ++changes_;
    values_ = LoadSessionSettings(file_);
}

bool SessionPanel::FormClose() {
    SessionSettings toSave = values_;
    // The hosts go only into this copy, so values_ never holds them and what the panel shows is
    // unchanged.
    toSave.telecomHostToRemember = commandLineHosts_.telecom;
    toSave.netcomHostToRemember = commandLineHosts_.netcom;
    return SaveSessionSettings(file_, toSave);
}

void SessionPanel::SpeedButton5Click() {
    const std::optional<std::string> folder =
        folderChooser_.ChooseFolder(texts::kChooseSaveFolderPrompt);
    if (!folder) {
        return;  // cancelled: nothing changes
    }
    ++changes_;
    // The chooser returns a native path; it is stored converted to GBK, the encoding EdtSavePath
    // hands out.
    values_.savePath = NativePathToGbk(*folder);
}

void SessionPanel::ZoneUserChanged(std::string user) {
    ++changes_;
    values_.zoneUser = std::move(user);
}

}  // namespace kestrova
