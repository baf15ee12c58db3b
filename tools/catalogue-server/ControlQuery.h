#pragma once

#include <optional>
#include <string>

#include <httplib.h>

#include "tools/catalogue-server/Fault.h"

namespace kestrova {

// The fault a "POST /-/fault?..." control request describes, with its path.
struct FaultRequest {
    std::string path;
    Fault fault;
};

// Reads path, status, body, header=Name:Value (repeatable), delay_ms, stall_after, stall_ms,
// trickle_ms, drop, endless, close and times. On a missing path or a number that does not
// parse, returns nullopt and says why in error.
std::optional<FaultRequest> ParseFaultRequest(const httplib::Params& params, std::string& error);

// Reads one decimal parameter; nullopt (and error set) when present but not a number.
std::optional<long long> IntegerParam(const httplib::Params& params, const std::string& name,
                                      long long fallback, std::string& error);

}  // namespace kestrova
