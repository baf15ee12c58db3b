#pragma once

#include <string>

#include "net/ServerTable.h"
#include "presentation/CommandLine.h"

namespace kestrova {

class SettingsFile;

// The values the program keeps between runs. "LastSavepath" is the save folder,
// "LastUsername" the zone user who was logged in (empty when none). "TelecomHost" and
// "NetcomHost" are written only when a host was given on the command line: the file is
// reloaded at start-up, so the hosts travel here rather than in the file's memory.
struct SessionSettings {
    std::string savePath;               // GBK
    std::string zoneUser;               // GBK
    std::string telecomHostToRemember;  // empty: the remembered host stays as it is
    std::string netcomHostToRemember;
};

// Reads the save folder and the zone user; a missing or unreadable file reads as two empty
// values. A save folder that is empty, relative, holds a control byte (NUL included) or names
// no existing folder becomes the desktop folder, made when missing. The hosts to remember are
// left empty.
SessionSettings LoadSessionSettings(SettingsFile& file);

// Writes the values into the settings read at start-up (so whatever else the file held is
// kept) and replaces the file atomically; false when it could not be written, or when the
// file found at start-up could not be read (it is then left as it is).
[[nodiscard]] bool SaveSessionSettings(SettingsFile& file, const SessionSettings& settings);

// The hosts of the two networks for this run: a host given on the command line wins, else the
// one remembered in the settings file (loaded here), else the placeholder.
HostChoice ChooseSessionHosts(SettingsFile& file, const CommandLine& options);

inline constexpr const char* kLastSavepath = "LastSavepath";
inline constexpr const char* kLastUsername = "LastUsername";
inline constexpr const char* kTelecomHost = "TelecomHost";
inline constexpr const char* kNetcomHost = "NetcomHost";
// Desktop notices of arrivals: on unless the value is "0". Read at start-up, never written.
inline constexpr const char* kDesktopNotify = "DesktopNotify";

}  // namespace kestrova
