#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrova {

struct CommandLine {
    // Initialised so that a designated initialiser may name only some of the fields.
    std::string telecomHost{};  // empty when not given
    std::string netcomHost{};
    std::string error{};   // set when the arguments could not be understood
    bool help = false;     // --help or -h
    bool version = false;  // --version or -v
};

// Understands --telecom-host HOST and --netcom-host HOST (also in the --name=value form), each
// host a name or address with an optional port, and --help/-h and --version/-v, which end the
// reading. Any other argument is an error: it is meant to be read after QApplication has taken
// its own options (-platform, -style, ...) out of the list.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What the program prints and returns instead of running, for a command line that asks for
// help or the version, or that could not be understood.
struct CommandLineAnswer {
    std::string text;  // UTF-8, ends in a line break
    bool toStandardError = false;
    int exitStatus = 0;
};
// nullopt when the program is to run. The help names the settings file at settingsPath.
std::optional<CommandLineAnswer> AnswerCommandLine(const CommandLine& parsed,
                                                   const std::string& settingsPath);

}  // namespace kestrova
