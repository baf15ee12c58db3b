/*
 * Turns the program's arguments into a CommandLine. Where the program should not run, it also
 * produces the text and exit status to answer with. ParseCommandLine stops at the first help,
 * version or error it meets, so later arguments are never read.
 */
#include "presentation/CommandLine.h"

#include "net/ServerTable.h"
#include "platform/ProgramVersion.h"

namespace kestrova {
namespace {

// Shared by the help text and the error answer.
constexpr const char* kUsage =
    "usage: kestrova [--telecom-host HOST[:PORT]] [--netcom-host HOST[:PORT]] [--help] "
    "[--version]\n";

// An empty settings path names the default location under XDG_CONFIG_HOME instead.
std::string HelpText(const std::string& settingsPath) {
    return std::string(kUsage) +
           "\n"
           "Browses and downloads the picture sheets of a Kestrova catalogue.\n"
           "\n"
           "  --telecom-host HOST[:PORT]  the catalogue server of the first network\n"
           "  --netcom-host HOST[:PORT]   the catalogue server of the second network\n"
           "  -h, --help                  print this help and exit\n"
           "  -v, --version               print the version and exit\n"
           "\n"
           "Hosts given here are remembered for later starts in\n  " +
           (settingsPath.empty() ? std::string("$XDG_CONFIG_HOME/Kestrova/Kestrova.ini")
                                 : settingsPath) +
           "\n(keys TelecomHost and NetcomHost). Qt's own options, such as -platform and\n"
           "-style, are also accepted.\n";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    // Index 0 is the program name and is skipped.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            return result;
        }
        if (arg == "--version" || arg == "-v") {
            result.version = true;
            return result;
        }
        bool known = false;
        for (auto [option, target] : {std::pair{"--telecom-host", &result.telecomHost},
                                      std::pair{"--netcom-host", &result.netcomHost}}) {
            const std::string name(option);
            std::string value;
            // In the separate form, the next argument is taken as the host whatever it is, and
            // IsValidHost judges it. A bare option given as the last argument falls through to the
            // error below.
            if (arg == name && i + 1 < arguments.size()) {
                value = arguments[++i];
            } else if (arg.rfind(name + "=", 0) == 0) {
                value = arg.substr(name.size() + 1);
            } else if (arg == name) {
                result.error = name + " needs a host";
                return result;
            } else {
                continue;
            }
            if (!IsValidHost(value)) {
                result.error = "not a host name with an optional port: " + value;
                return result;
            }
            *target = value;
            known = true;
            break;
        }
        if (!known) {
            // An argument starting with '-' is an unknown option; anything else is an unexpected
            // argument.
            result.error =
                (arg.rfind('-', 0) == 0 ? "unknown option: " : "unexpected argument: ") + arg;
            return result;
        }
    }
    return result;
}

std::optional<CommandLineAnswer> AnswerCommandLine(const CommandLine& parsed,
                                                   const std::string& settingsPath) {
    // Checked in this order: help, then version, then error. A command line that only set hosts
    // gets nothing back and runs.
    if (parsed.help) {
        return CommandLineAnswer{.text = HelpText(settingsPath)};
    }
    if (parsed.version) {
        return CommandLineAnswer{.text = "kestrova " + ProgramVersion() + "\n"};
    }
    if (!parsed.error.empty()) {
        // Errors go to standard error with exit status 2. Help and version keep the defaults:
        // standard output and status 0.
        return CommandLineAnswer{.text = "kestrova: " + parsed.error + "\n" + kUsage,
                                 .toStandardError = true,
                                 .exitStatus = 2};
    }
    return std::nullopt;
}

}  // namespace kestrova
