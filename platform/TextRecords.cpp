/*
 * Parses fetched text into TextLists and reads decimal integers. As friends of TextList, ReadLines
 * and SplitText fill its buffer and spans directly. ReadLines copies each line into a buffer
 * reserved to the body's size. SplitText copies the whole text once and records spans between
 * separators. Both find bytes with memchr or string_view::find, so each stays linear. ToInt
 * accumulates in 64 bits and throws ReadError for bad format or any value outside the int32 range.
 */
#include "platform/TextRecords.h"

#include <cstring>
#include <limits>

#include "platform/ReadError.h"

namespace kestrova {

TextList ReadLines(std::string_view body) {
    // An empty view may carry a null pointer, which memchr must not be given.
    const void* nul = body.empty() ? nullptr : std::memchr(body.data(), '\0', body.size());
    if (nul) {
        // Everything from the first NUL on is ignored, as if the body ended there.
        body = body.substr(0, static_cast<const char*>(nul) - body.data());
    }
    TextList lines;
    // The lines together never exceed the body, because breaks are dropped, so push_back never
    // reallocates the buffer.
    lines.buffer_.reserve(body.size());
    std::size_t start = 0;
    const std::size_t n = body.size();
    const char* base = body.data();
    // The next CR and the next LF, each found by memchr and searched again only once passed,
    // so the body is scanned at memchr speed whatever the lengths of its lines.
    auto next = [&](char c, std::size_t from) -> std::size_t {
        if (from >= n) {
            return n;
        }
        const void* hit = std::memchr(base + from, c, n - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : n;
    };
    std::size_t cr = next('\r', 0);
    std::size_t lf = next('\n', 0);
    while (start < n) {
        if (cr < start) {
            cr = next('\r', start);
        }
        if (lf < start) {
            lf = next('\n', start);
        }
        // The nearer break ends the line; when neither remains, end is n and the last line runs to
        // the body's end.
        const std::size_t end = cr < lf ? cr : lf;
        lines.push_back(body.substr(start, end - start));
        // CR LF consumes both bytes, so "a\r\nb" gives "a", "b". A break on the last byte makes
        // start equal n, so "a\n" gives just "a", while "\n\n" gives two empty lines.
        if (end < n && body[end] == '\r' && end + 1 < n && body[end + 1] == '\n') {
            start = end + 2;
        } else {
            start = end + 1;
        }
    }
    return lines;
}

TextList SplitText(std::string_view text, std::string_view separator) {
    TextList fields;
    fields.buffer_.reserve(text.size());
    if (separator.empty()) {
        fields.push_back(text);
        return fields;
    }
    // The whole text goes into the buffer once; the fields are spans between separators.
    fields.append_bytes(text);
    const char* base = fields.buffer_.data();
    const std::size_t n = text.size();
    std::size_t start = 0;
    auto add = [&](std::size_t from, std::size_t to) {
        fields.spans_.push_back(
            {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from)});
    };
    if (separator.size() == 1) {
        const char sep = separator[0];
        while (const void* hit = std::memchr(base + start, sep, n - start)) {
            std::size_t at = static_cast<const char*>(hit) - base;
            add(start, at);
            start = at + 1;
        }
    } else {
        std::string_view all(base, n);
        // Occurrences are taken left to right without overlap: "aaa" split at "aa" gives "" and
        // "a".
        for (std::size_t at; (at = all.find(separator, start)) != std::string_view::npos;) {
            add(start, at);
            start = at + separator.size();
        }
    }
    // The field after the last separator is always added, which is why an empty text gives one
    // empty field and a trailing separator gives an empty last field.
    add(start, n);
    return fields;
}

std::int32_t ToInt(std::string_view text) {
    // fail never returns; its int32_t return type only lets callers write return fail().
    auto fail = [&]() -> std::int32_t {
        throw ReadError("'" + std::string(text) + "' is not a valid integer value");
    };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // An empty text or a lone sign has no digit and fails.
    if (i == text.size()) {
        return fail();
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return fail();
        }
        value = value * 10 + (text[i] - '0');
        // Capping at 2147483648 lets "-2147483648" through and keeps the 64-bit value from
        // overflowing however long the text is. Leading zeros pass, so "0007" reads as 7.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
            return fail();
        }
    }
    if (negative) {
        value = -value;
    }
    // The cap let through a positive 2147483648; only after negation is it known whether it fits.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return fail();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace kestrova
