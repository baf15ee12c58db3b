#pragma once

#include <string>
#include <vector>

namespace kestrova {

struct CommandLine {
    std::string telecomHost;  // empty when not given
    std::string netcomHost;
    std::string error;  // set when the arguments could not be understood
};

// Understands --telecom-host HOST and --netcom-host HOST (also in the --name=value form). Each
// host is a name or address with an optional port. Qt's own options are left to Qt.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace kestrova
