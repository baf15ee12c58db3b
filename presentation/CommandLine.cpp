#include "presentation/CommandLine.h"

#include "net/ServerTable.h"

namespace kestrova {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        for (auto [option, target] : {std::pair{"--telecom-host", &result.telecomHost},
                                      std::pair{"--netcom-host", &result.netcomHost}}) {
            const std::string name(option);
            std::string value;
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
        }
    }
    return result;
}

}  // namespace kestrova
