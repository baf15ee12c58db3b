// Line reading, field splitting and the integer reading of the error convention, on any bytes.
// Each is checked against a plain model of its rule, so a wrong answer is a finding as much
// as a crash is.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReadError.h"
#include "platform/TextRecords.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using kestrova::fuzz::Require;

// The lines as the rule states them: the text ends at a NUL; CR LF, a lone CR and a lone LF
// each end a line; a break at the very end adds no empty line; no bytes, no lines.
std::vector<std::string> ModelLines(std::string_view body) {
    body = body.substr(0, body.find('\0'));
    std::vector<std::string> lines;
    if (body.empty()) {
        return lines;
    }
    std::string line;
    bool open = false;  // bytes or a break have started a line that has not ended
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
            open = true;
        }
    }
    if (open) {
        lines.push_back(line);
    }
    return lines;
}

void CheckLines(std::string_view body) {
    const kestrova::TextList lines = kestrova::ReadLines(body);
    Require(lines.to_vector() == ModelLines(body), "ReadLines follows the line rule");
}

void CheckSplit(std::string_view text, std::string_view separator) {
    const kestrova::TextList fields = kestrova::SplitText(text, separator);
    Require(!fields.empty(), "SplitText never gives an empty list");
    if (separator.empty()) {
        Require(fields.size() == 1 && fields[0] == text, "an empty separator gives the text");
        return;
    }
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Require(fields[i].find(separator) == std::string_view::npos,
                "no field holds the separator");
        if (i > 0) {
            joined += separator;
        }
        joined += fields[i];
    }
    Require(joined == text, "the fields joined at the separator give the text back");
}

void CheckInteger(std::string_view text) {
    // The documented form: an optional sign and at least one digit, nothing else, in range.
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    bool wellFormed = !digits.empty();
    for (const char c : digits) {
        wellFormed = wellFormed && c >= '0' && c <= '9';
    }
    std::int64_t expected = 0;
    if (wellFormed) {
        std::uint64_t magnitude = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
        wellFormed =
            error == std::errc() && end == digits.data() + digits.size() && magnitude <= limit;
        expected =
            negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    }
    try {
        const std::int32_t value = kestrova::ToInt(text);
        Require(wellFormed && value == expected, "ToInt reads exactly the decimal integers");
    } catch (const kestrova::ReadError&) {
        Require(!wellFormed, "ToInt refuses only what is no decimal integer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The separators in use, and a two-byte one that can overlap itself.
    static constexpr std::string_view kSeparators[] = {",", "|", "\t", "", "\xA1\xA1"};
    kestrova::fuzz::FuzzInput input(data, size);
    const std::uint8_t choices = input.TakeChoices();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckLines(text);
    CheckSplit(text, kSeparators[choices % std::size(kSeparators)]);
    for (std::string_view part = input.NextPart();; part = input.NextPart()) {
        CheckInteger(part);
        if (input.AtEnd()) {
            break;
        }
    }
    return 0;
}
