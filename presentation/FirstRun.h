#pragma once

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
// returns true. A valid host for either network is enough to go on (false, no box).
[[nodiscard]] bool TellWhenNoHostIsConfigured(SettingsFile& file, const CommandLine& options,
                                              MessagePort& messages);

}  // namespace kestrova
