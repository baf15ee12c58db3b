/*
 * Normalizes request targets: it drops the query and leading slashes, percent-decodes the rest,
 * and refuses any result that could leave the served root.
 */
#include "tools/catalogue-server/RequestPath.h"

#include "platform/HexDigits.h"

namespace kestrova {
namespace {

// Each "%XY" becomes one byte and every other character passes through, so '+' stays '+'. A '%' at
// the end or followed by a non-hex digit gives nullopt.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        if (text.size() - i < 3) {  // a '%' needs two hex digits after it
            return std::nullopt;
        }
        const int high = HexDigitValue(text[i + 1]);
        const int low = HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return decoded;
}

// Splits on every '/', empty segments included. "a/../b" is true; "a..b" and "..." are false.
bool HasParentSegment(std::string_view path) {
    std::size_t start = 0;
    // Using <= also checks the segment after the last slash, so a path ending in "/.." is caught.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (path.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string_view StripLeadingSlashes(std::string_view path) {
    const std::size_t first = path.find_first_not_of('/');
    return first == std::string_view::npos ? std::string_view{} : path.substr(first);
}

std::optional<std::string> NormalizeRequestPath(std::string_view target) {
    // The query is cut off before decoding, so an encoded "%3F" stays part of the path.
    const std::string_view path = target.substr(0, target.find('?'));
    std::optional<std::string> decoded = PercentDecode(StripLeadingSlashes(path));
    if (!decoded) {
        return std::nullopt;
    }
    // A leading "%2F" decodes to '/', for example "/%2Fetc" becomes "/etc" after stripping and
    // decoding, which is refused here.
    if (!decoded->empty() && decoded->front() == '/') {
        return std::nullopt;
    }
    if (decoded->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    if (decoded->find('\\') != std::string::npos) {
        return std::nullopt;
    }
    if (HasParentSegment(*decoded)) {
        return std::nullopt;
    }
    return decoded;
}

}  // namespace kestrova
