/*
 * Builds a document's entity tag and last-modified validators and decides whether a conditional
 * request is answered 304. ValidatorsOf hashes the bytes into a quoted tag, and HttpDate and
 * ReadHttpDate write and read the fixed-width date by hand. IsNotModified tries If-None-Match
 * against the tag through AnyTagMatches; only when that header is blank does it compare
 * If-Modified-Since with the stored time.
 */
#include "tools/catalogue-server/Validators.h"

#include <cstdio>
#include <functional>

namespace kestrova {
namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Text of only spaces and tabs gives an empty view, so callers treat a blank header as absent.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The tag without a weak marker ("W/"), for the weak comparison that If-None-Match uses.
std::string_view Opaque(std::string_view tag) {
    return tag.starts_with("W/") ? tag.substr(2) : tag;
}

// Walks the comma-separated list one entry at a time; an empty entry, as between two commas, never
// matches, while "*" matches any tag.
bool AnyTagMatches(std::string_view list, std::string_view etag) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view tag = Trimmed(list.substr(0, comma));
        if (tag == "*" || (!tag.empty() && Opaque(tag) == Opaque(etag))) {
            return true;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

DocumentValidators ValidatorsOf(std::string_view document, std::time_t lastModified) {
    char tag[48];
    // The 16-hex-digit hash, then the byte count in hex: a 45-byte document ends its tag in "-2d".
    // The whole quoted tag stays within the 48 bytes.
    std::snprintf(tag, sizeof tag, "\"%016zx-%zx\"", std::hash<std::string_view>{}(document),
                  document.size());
    return {tag, lastModified};
}

std::string HttpDate(std::time_t time) {
    // Written by hand: strftime's day and month names follow the locale.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday],
                  utc.tm_mday, kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

std::optional<std::time_t> ReadHttpDate(std::string_view text) {
    // "Thu, 04 Mar 2021 05:06:07 GMT": fixed widths, read by hand for the same reason.
    const std::string_view date = Trimmed(text);
    // In "Thu, 04 Mar 2021 05:06:07 GMT" the comma sits at 3 and " GMT" starts at 25; the day name
    // itself is never checked.
    if (date.size() != 29 || date[3] != ',' || date.substr(25) != " GMT") {
        return std::nullopt;
    }
    // Any non-digit gives -1, so the range checks below reject the date.
    const auto number = [&](std::size_t at, std::size_t digits) -> int {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (date[i] < '0' || date[i] > '9') {
                return -1;
            }
            value = value * 10 + (date[i] - '0');
        }
        return value;
    };
    int month = -1;
    for (int i = 0; i < 12; ++i) {
        if (date.substr(8, 3) == kMonths[i]) {
            month = i;
        }
    }
    std::tm utc{};
    utc.tm_mday = number(5, 2);
    utc.tm_mon = month;
    utc.tm_year = number(12, 4) - 1900;
    utc.tm_hour = number(17, 2);
    utc.tm_min = number(20, 2);
    utc.tm_sec = number(23, 2);
    if (month < 0 || utc.tm_mday < 1 || utc.tm_year < 0 || utc.tm_hour < 0 || utc.tm_min < 0 ||
        utc.tm_sec < 0 || date.substr(4, 1) != " " || date.substr(7, 1) != " " ||
        date.substr(11, 1) != " " || date.substr(16, 1) != " " || date[19] != ':' ||
        date[22] != ':') {
        return std::nullopt;
    }
    // timegm reads the fields as UTC, so the local time zone never shifts the result.
    return timegm(&utc);
}

bool IsNotModified(const DocumentValidators& validators, std::string_view ifNoneMatch,
                   std::string_view ifModifiedSince) {
    if (!Trimmed(ifNoneMatch).empty()) {
        return AnyTagMatches(ifNoneMatch, validators.etag);
    }
    if (Trimmed(ifModifiedSince).empty()) {
        return false;
    }
    const std::optional<std::time_t> since = ReadHttpDate(ifModifiedSince);
    // A date equal to our last change gives 304; a last change one second later does not.
    return since && validators.lastModified <= *since;
}

}  // namespace kestrova
