#include "presentation/SessionSettings.h"

#include <filesystem>

#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "platform/ShellFolders.h"

namespace kestrova {

SessionSettings LoadSessionSettings(SettingsFile& file) {
    file.Load();  // a missing or unreadable file leaves every value empty
    SessionSettings settings;
    settings.savePath = file.Read(kLastSavepath);
    settings.zoneUser = file.Read(kLastUsername);
    if (settings.savePath.empty() || !DirectoryExists(settings.savePath)) {
        settings.savePath = ShellFolderPath("Desktop");
        // A desktop folder that was never made would make every save fail without a word.
        std::error_code ignored;
        std::filesystem::create_directories(GbkPathToNative(settings.savePath), ignored);
    }
    return settings;
}

bool SaveSessionSettings(SettingsFile& file, const SessionSettings& settings) {
    file.Write(kLastSavepath, settings.savePath);
    file.Write(kLastUsername, settings.zoneUser);
    if (!settings.telecomHostToRemember.empty()) {
        file.Write(kTelecomHost, settings.telecomHostToRemember);
    }
    if (!settings.netcomHostToRemember.empty()) {
        file.Write(kNetcomHost, settings.netcomHostToRemember);
    }
    return file.Save();
}

HostChoice ChooseSessionHosts(SettingsFile& file, const CommandLine& options) {
    file.Load();  // a missing or unreadable file remembers no host
    return ChooseHosts(options.telecomHost, options.netcomHost, file.Read(kTelecomHost),
                       file.Read(kNetcomHost));
}

}  // namespace kestrova
