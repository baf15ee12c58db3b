/*
 * Turns the query parameters of a fault control request into a Fault keyed by path. Numbers pass
 * through IntegerParam, which parses the whole text as a decimal or falls back when the parameter
 * is absent, and then IntParam, which narrows to int. Flags are true only for "1", "true" or
 * "yes".
 */
#include "tools/catalogue-server/ControlQuery.h"

#include <charconv>
#include <limits>

#include "tools/catalogue-server/RequestPath.h"

namespace kestrova {
namespace {

// For example, status=3000000000 parses as long long but exceeds int, giving "out of range:
// status".
std::optional<int> IntParam(const httplib::Params& params, const std::string& name, int fallback,
                            std::string& error) {
    const std::optional<long long> value = IntegerParam(params, name, fallback, error);
    if (!value) {
        return std::nullopt;
    }
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        error = "out of range: " + name;
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// Any other text, including "0", "false" or empty, is false.
bool IsTrue(const std::string& text) {
    return text == "1" || text == "true" || text == "yes";
}

}  // namespace

// from_chars must consume the whole text: "12ms" stops at 'm' and fails, "+5" and an empty value
// fail too, and a value past long long fails as out of range.
std::optional<long long> IntegerParam(const httplib::Params& params, const std::string& name,
                                      long long fallback, std::string& error) {
    const auto found = params.find(name);
    if (found == params.end()) {
        return fallback;
    }
    const std::string& text = found->second;
    long long value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc{} || end != text.data() + text.size()) {
        error = "not a number: " + name + "=" + text;
        return std::nullopt;
    }
    return value;
}

std::optional<FaultRequest> ParseFaultRequest(const httplib::Params& params, std::string& error) {
    const auto path = params.find("path");
    if (path == params.end()) {
        error = "missing path";
        return std::nullopt;
    }
    FaultRequest request;
    // Only leading slashes are stripped, so "//qv/a.xml" and "qv/a.xml" name the same fault key.
    request.path = std::string(StripLeadingSlashes(path->second));
    Fault& fault = request.fault;

    // All six numbers are parsed before any is checked, so when several are bad, error names the
    // last bad one in this order.
    const auto status = IntParam(params, "status", 0, error);
    const auto delayMs = IntParam(params, "delay_ms", 0, error);
    const auto stallAfter = IntParam(params, "stall_after", -1, error);
    const auto stallMs = IntParam(params, "stall_ms", 0, error);
    const auto trickleMs = IntParam(params, "trickle_ms", 0, error);
    const auto times = IntParam(params, "times", -1, error);
    if (!status || !delayMs || !stallAfter || !stallMs || !trickleMs || !times) {
        return std::nullopt;
    }
    fault.status = *status;
    fault.delayMs = *delayMs;
    fault.stallAfter = *stallAfter;
    fault.stallMs = *stallMs;
    fault.trickleMs = *trickleMs;
    fault.times = *times;

    if (const auto body = params.find("body"); body != params.end()) {
        fault.body = body->second;
    }
    if (const auto drop = params.find("drop"); drop != params.end()) {
        fault.drop = IsTrue(drop->second);
    }
    if (const auto endless = params.find("endless"); endless != params.end()) {
        fault.endless = IsTrue(endless->second);
    }
    // "next" sets only closeAtNextRequest, since IsTrue("next") is false; "1" sets only
    // closeAfter; any other value leaves both false.
    if (const auto close = params.find("close"); close != params.end()) {
        fault.closeAtNextRequest = close->second == "next";
        fault.closeAfter = IsTrue(close->second);
    }

    // Params is a multimap, so every repeated header is read. Splitting at the first colon lets
    // the value hold colons: "X-Time: 12:30" gives name "X-Time" and value "12:30".
    const auto [first, last] = params.equal_range("header");
    for (auto header = first; header != last; ++header) {
        const std::string& line = header->second;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            error = "header needs Name:Value: " + line;
            return std::nullopt;
        }
        // Spaces after the colon are dropped; "X-A:" or "X-A:  " gives an empty value.
        const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        fault.headers.emplace_back(line.substr(0, colon), valueStart == std::string::npos
                                                              ? std::string()
                                                              : line.substr(valueStart));
    }
    return request;
}

}  // namespace kestrova
