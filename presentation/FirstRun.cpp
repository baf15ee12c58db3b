#include "presentation/FirstRun.h"

#include <string>

#include "core/Texts.h"
#include "net/ServerTable.h"
#include "platform/GbkCodec.h"
#include "platform/Ports.h"
#include "platform/SettingsFile.h"
#include "presentation/SessionSettings.h"

namespace kestrova {

bool TellWhenNoHostIsConfigured(SettingsFile& file, const CommandLine& options,
                                MessagePort& messages) {
    file.Load();  // a missing or unreadable file remembers no host
    for (const std::string& host : {options.telecomHost, options.netcomHost,
                                    file.Read(kTelecomHost), file.Read(kNetcomHost)}) {
        if (IsValidHost(host)) {
            return false;
        }
    }
    std::string text(texts::kNoHostHead);
    text += NativePathToGbk(file.path());
    text += texts::kNoHostTail;
    messages.ShowMessage(text);
    return true;
}

}  // namespace kestrova
