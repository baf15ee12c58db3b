/*
 * Builds a server's multi-line tooltip from its ServerTable address and its ServerHealth entry,
 * and works out which server index the network buttons and library choices select. The tip is
 * built line by line: the address, the last answer's time relative to now, the last outcome, and a
 * failure count only while failures run in a row. The index helpers place the first network's
 * servers at 0 to 2 and the second's at 3 to 5.
 */
#include "presentation/ServerHealthTips.h"

#include <ctime>

#include "core/Texts.h"

namespace kestrova {

namespace {

// The base URL as a person would type it: no scheme, no trailing slashes.
std::string Address(const std::string& baseUrl) {
    std::string_view address = baseUrl;
    if (address.starts_with("http://")) {
        address.remove_prefix(7);
    }
    while (address.ends_with('/')) {
        address.remove_suffix(1);
    }
    return std::string(address);
}

std::string LocalTime(std::chrono::system_clock::time_point when,
                      std::chrono::system_clock::time_point now) {
    const std::time_t whenSeconds = std::chrono::system_clock::to_time_t(when);
    const std::time_t nowSeconds = std::chrono::system_clock::to_time_t(now);
    std::tm at{};
    std::tm today{};
    localtime_r(&whenSeconds, &at);
    localtime_r(&nowSeconds, &today);
    // Same day means the same local year and day of the year, so a moment yesterday at 23:59 shows
    // its date, while one from earlier today shows only the clock time.
    const bool sameDay = at.tm_year == today.tm_year && at.tm_yday == today.tm_yday;
    char text[32];
    // With a four-digit year, the longer format is 19 characters plus the terminator, well inside
    // the 32-byte buffer.
    std::strftime(text, sizeof text, sameDay ? "%H:%M:%S" : "%Y-%m-%d %H:%M:%S", &at);
    return text;
}

}  // namespace

std::string ServerHealthTip(const ServerTable& table, const ServerHealth& health,
                            std::int32_t index, std::chrono::system_clock::time_point now) {
    const ServerHealth::Entry& entry = health.At(index);
    std::string tip = std::string(texts::kHealthServer) + Address(table.At(index)) + "\n";
    tip += texts::kHealthLastAnswer;
    tip += entry.lastAnswer ? LocalTime(*entry.lastAnswer, now) : std::string(texts::kHealthNever);
    tip += "\n";
    switch (entry.last) {
        case ServerHealth::Outcome::None:
            tip += texts::kHealthNotYet;
            break;
        case ServerHealth::Outcome::Answered:
            tip += texts::kHealthLastOk;
            break;
        case ServerHealth::Outcome::NoAnswer:
            tip += texts::kHealthLastNoAnswer;
            break;
        case ServerHealth::Outcome::Refused:
            // A refusal over the size limit gets the oversize text; any other refusal appends the
            // status and closes the parenthesis, so status 404 ends the line with "404)".
            tip += entry.overLimit
                       ? std::string(texts::kHealthLastTooLarge)
                       : std::string(texts::kHealthLastStatus) + std::to_string(entry.status) + ")";
            break;
    }
    // With no failures in a row, the failure line and its newline are left out altogether.
    if (entry.failuresInRow > 0) {
        tip += "\n";
        tip += texts::kHealthFailures;
        tip += std::to_string(entry.failuresInRow);
        tip += texts::kHealthTimes;
    }
    return tip;
}

std::int32_t NetworkButtonIndex(bool cmcc) {
    // A network button picks its network's first server: index 0 for the first network, 3 for the
    // second.
    return cmcc ? 0 : 3;
}

std::int32_t LibraryChoiceIndex(bool libraryTabCmccDown, int library) {
    // For example, library 2 gives 0 + 2 - 1 = 1 on the first network and 3 + 2 - 1 = 4 on the
    // second.
    return (libraryTabCmccDown ? 0 : 3) + library - 1;
}

}  // namespace kestrova
