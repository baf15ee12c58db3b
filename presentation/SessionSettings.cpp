#include "presentation/SessionSettings.h"

#include <filesystem>
#include <string_view>

#include "downloads/SaveTarget.h"
#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "platform/ShellFolders.h"

namespace kestrova {
namespace {

// The saved folder is taken only as an existing absolute path without control bytes. A
// relative one would depend on where the program was started; a NUL cuts the path short where
// the system reads it, so the program would show one folder and write into another; a line
// break or another control byte comes from a damaged or hand-edited file, not from a folder
// the user chose. GBK's two-byte characters never hold a control byte.
bool IsUsableSavedFolder(std::string_view gbkPath) {
    for (const char c : gbkPath) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return IsUsableFolder(gbkPath) && DirectoryExists(gbkPath);
}

}  // namespace

SessionSettings LoadSessionSettings(SettingsFile& file) {
    file.Load();  // a missing or unreadable file leaves every value empty
    SessionSettings settings;
    settings.savePath = file.Read(kLastSavepath);
    settings.zoneUser = file.Read(kLastUsername);
    if (!IsUsableSavedFolder(settings.savePath)) {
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
