#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

// The six base URLs: three libraries on each of two networks. The three entries of a network
// hold the same URL, "http://" + host + "///"; the library choice only moves the index.
class ServerTable {
  public:
    static constexpr int kCount = 6;
    // A host may carry a port ("example.net:8080").
    ServerTable(std::string_view telecomHost, std::string_view netcomHost);

    // Checked: an index outside 0..5 throws ReadError like any other missing entry.
    const std::string& At(std::int32_t index) const;

  private:
    std::array<std::string, kCount> urls_;
};

// Placeholder hosts for a build that was given none; real ones come from the settings or the
// command line.
inline constexpr std::string_view kDefaultTelecomHost = "telecom.kestrova.invalid";
inline constexpr std::string_view kDefaultNetcomHost = "netcom.kestrova.invalid";

// Which hosts to use: the command line wins and is remembered, else the remembered value,
// else the placeholder. Empty texts count as not given.
struct HostChoice {
    std::string telecom;
    std::string netcom;
};
HostChoice ChooseHosts(std::string_view cliTelecom, std::string_view cliNetcom,
                       std::string_view savedTelecom, std::string_view savedNetcom);

// A host setting is a host name or address with an optional port and nothing else: no
// scheme, user, path, query or blank can come in through it and redirect the requests.
bool IsValidHost(std::string_view host);

}  // namespace kestrova
