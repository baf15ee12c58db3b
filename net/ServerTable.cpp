/*
 * Builds the six base URLs from two host settings and checks that a host text is only a name or
 * address with an optional port. Indices 0 to 2 hold the telecom host's URL and 3 to 5 the netcom
 * host's. ChooseHosts uses IsValidHost to fall from the command-line value to the saved one to the
 * placeholder, separately for each network.
 */
#include "net/ServerTable.h"

#include "platform/ReadError.h"

namespace kestrova {

ServerTable::ServerTable(std::string_view telecomHost, std::string_view netcomHost) {
    const std::string first = "http://" + std::string(telecomHost) + "///";
    const std::string second = "http://" + std::string(netcomHost) + "///";
    for (int i = 0; i < kCount; ++i) {
        urls_[static_cast<std::size_t>(i)] = i < 3 ? first : second;
    }
}

const std::string& ServerTable::At(std::int32_t index) const {
    if (index < 0 || index >= kCount) {
        throw ReadError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return urls_[static_cast<std::size_t>(index)];
}

bool IsValidHost(std::string_view host) {
    if (host.empty() || host.size() > 255) {
        return false;
    }
    std::string_view name = host;
    // The last colon splits off the port, so "example.net:8080" leaves the name "example.net"; any
    // other colon stays in the name and fails its character check.
    if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
        std::string_view port = host.substr(colon + 1);
        // At most five digits, so value cannot overflow; it must then lie in 1..65535, so "host:",
        // "host:0" and "host:99999" all fail.
        if (port.empty() || port.size() > 5) {
            return false;
        }
        long value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        if (value == 0 || value > 65535) {
            return false;
        }
        name = host.substr(0, colon);
    }
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

HostChoice ChooseHosts(std::string_view cliTelecom, std::string_view cliNetcom,
                       std::string_view savedTelecom, std::string_view savedNetcom) {
    auto pick = [](std::string_view cli, std::string_view saved, std::string_view fallback) {
        // An empty or invalid command-line value falls through to the saved one.
        if (IsValidHost(cli)) {
            return std::string(cli);
        }
        if (IsValidHost(saved)) {
            return std::string(saved);
        }
        return std::string(fallback);
    };
    return {pick(cliTelecom, savedTelecom, kDefaultTelecomHost),
            pick(cliNetcom, savedNetcom, kDefaultNetcomHost)};
}

}  // namespace kestrova
