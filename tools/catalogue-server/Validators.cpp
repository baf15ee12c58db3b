#include "tools/catalogue-server/Validators.h"

#include <cstdio>
#include <functional>

namespace kestrova {
namespace {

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
    std::snprintf(tag, sizeof tag, "\"%016zx-%zx\"", std::hash<std::string_view>{}(document),
                  document.size());
    return {tag, lastModified};
}

std::string HttpDate(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

std::optional<std::time_t> ParseHttpDate(std::string_view text) {
    const std::string copy(Trimmed(text));
    std::tm utc{};
    const char* end = strptime(copy.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &utc);
    if (end == nullptr || *end != '\0') {
        return std::nullopt;
    }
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
    const std::optional<std::time_t> since = ParseHttpDate(ifModifiedSince);
    return since && validators.lastModified <= *since;
}

}  // namespace kestrova
