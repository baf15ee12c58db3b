#include "presentation/SessionPanel.h"

#include <utility>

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
    toSave.telecomHostToRemember = commandLineHosts_.telecom;
    toSave.netcomHostToRemember = commandLineHosts_.netcom;
    return SaveSessionSettings(file_, toSave);
}

void SessionPanel::ZoneUserChanged(std::string user) {
    ++changes_;
    values_.zoneUser = std::move(user);
}

}  // namespace kestrova
