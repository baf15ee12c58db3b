#pragma once

#include <string>

#include "presentation/CommandLine.h"

namespace kestrova {

class MessagePort;
class SettingsFile;

// The first start on a machine: no host on the command line and none remembered for either
// network. Trying the six entries of a server table made of placeholders would show a failure
// for each and end anyway, so the program says instead, in one box, how to name a server (the
// two options and the settings file), and ends.
//
// Reads the settings file; when no host is configured shows that box through messages and
// returns true. A valid host for either network is enough to go on (false, no box). When the
// file is there but cannot be read (too large, no permission, a folder...), the box says so
// instead, with the file's path and why, rather than telling the user to write into it the
// hosts it may well hold; the file is left as it is.
[[nodiscard]] bool TellWhenNoHostIsConfigured(SettingsFile& file, const CommandLine& options,
                                              MessagePort& messages);

// The box for a settings file that the last Load could not read: its path and why.
std::string UnreadableSettingsText(const SettingsFile& file);

}  // namespace kestrova
