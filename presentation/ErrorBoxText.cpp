#include "presentation/ErrorBoxText.h"

namespace kestrova {

namespace {

// Half the limit each: the beginning names what failed, the end says why.
constexpr std::size_t kHeadLimit = kErrorBoxTextLimit / 2;
constexpr std::size_t kTailLimit = kErrorBoxTextLimit - kHeadLimit;

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

bool IsDoubleByteTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

bool IsFourByteSecond(unsigned char c) {
    return c >= 0x30 && c <= 0x39;
}

// A byte that is a character of its own wherever it stands: neither a lead byte nor any later
// byte of a longer character. The place after it is a character boundary.
bool StandsAlone(unsigned char c) {
    return !IsLeadByte(c) && !IsDoubleByteTrail(c) && !IsFourByteSecond(c);
}

// The length of the character that starts at `at`: a lead byte takes its trail byte with it
// (or three more bytes for a four-byte sequence); anything else stands alone, and so does a
// lead byte that nothing valid follows.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (!IsLeadByte(lead) || at + 1 >= text.size()) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (IsFourByteSecond(second) && at + 3 < text.size() &&
        IsLeadByte(static_cast<unsigned char>(text[at + 2])) &&
        IsFourByteSecond(static_cast<unsigned char>(text[at + 3]))) {
        return 4;
    }
    return IsDoubleByteTrail(second) ? 2 : 1;
}

// The first character boundary at or after `from`. Characters are read forwards from a known
// boundary: a trail byte can look like ASCII, so a boundary cannot be told by looking at the
// bytes around a place alone. The known boundary is the one after the nearest byte before
// `from` that stands alone, so only a run without such bytes is read through (in the worst
// case, the whole text).
std::size_t BoundaryAtOrAfter(std::string_view text, std::size_t from) {
    std::size_t at = from;
    while (at > 0 && !StandsAlone(static_cast<unsigned char>(text[at - 1]))) {
        --at;
    }
    while (at < from) {
        at += CharacterLength(text, at);
    }
    return at;
}

// The last character boundary at or before `to`, reading from the start.
std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t to) {
    std::size_t kept = 0;
    for (std::size_t next; kept < text.size(); kept = next) {
        next = kept + CharacterLength(text, kept);
        if (next > to) {
            break;
        }
    }
    return kept;
}

}  // namespace

std::string ErrorBoxText(std::string_view text) {
    if (text.size() <= kErrorBoxTextLimit) {
        return std::string(text);
    }
    const std::size_t headEnd = BoundaryAtOrBefore(text, kHeadLimit);
    const std::size_t tailStart = BoundaryAtOrAfter(text, text.size() - kTailLimit);
    std::string shown(text.substr(0, headEnd));
    shown += "...";
    shown += text.substr(tailStart);
    return shown;
}

}  // namespace kestrova
