/*
 * Decides at start-up whether any host is configured and, when none is, shows one box: either how
 * to name a server, or why the settings file could not be read. The four candidates are the two
 * command-line options, then the two hosts the file remembers.
 */
#include "presentation/FirstRun.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "core/Texts.h"
#include "net/ServerTable.h"
#include "platform/GbkCodec.h"
#include "platform/Ports.h"
#include "platform/SettingsFile.h"
#include "platform/SystemErrorText.h"
#include "presentation/SessionSettings.h"

namespace kestrova {

bool TellWhenNoHostIsConfigured(SettingsFile& file, const CommandLine& options,
                                MessagePort& messages) {
    file.Load();  // a missing or unreadable file remembers no host
    // The first candidate that IsValidHost accepts ends the search, and no box is shown.
    for (const std::string& host : {options.telecomHost, options.netcomHost,
                                    file.Read(kTelecomHost), file.Read(kNetcomHost)}) {
        if (IsValidHost(host)) {
            return false;
        }
    }
    messages.ShowMessage(file.UnreadError() != 0
                             ? UnreadableSettingsText(file)
                             : std::string(texts::kNoHostHead) + NativePathToGbk(file.path()) +
                                   std::string(texts::kNoHostTail));
    return true;
}

std::string UnreadableSettingsText(const SettingsFile& file) {
    std::string reason;
    // Known errno values get fixed reasons. Any other code gets the system's text for it,
    // converted with NativePathToGbk as the path is.
    switch (file.UnreadError()) {
        case EFBIG:
            reason = texts::kReasonTooLarge;
            break;
        case EACCES:
        case EPERM:
            reason = texts::kReasonNoPermission;
            break;
        case EISDIR:
            reason = texts::kReasonFolder;
            break;
        case EINVAL:
            reason = texts::kReasonNotAFile;
            break;
        default:
            reason = NativePathToGbk(SystemErrorText(file.UnreadError()));
            break;
    }
    return std::string(texts::kSettingsUnreadableHead) + NativePathToGbk(file.path()) +
           std::string(texts::kReasonOpen) + reason + std::string(texts::kReasonClose) +
           std::string(texts::kSettingsUnreadableTail);
}

}  // namespace kestrova
