#include "presentation/ErrorBoxText.h"

namespace kestrova {

namespace {

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

bool IsFourByteSecond(unsigned char c) {
    return c >= 0x30 && c <= 0x39;
}

// The length of the character that starts at `at`: a lead byte takes its trail byte with it
// (or three more bytes for a four-byte sequence); anything else stands alone. A lead byte at
// the very end stands alone, as it has nothing to pair with.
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
    return 2;
}

}  // namespace

std::string ErrorBoxText(std::string_view text) {
    if (text.size() <= kErrorBoxTextLimit) {
        return std::string(text);
    }
    // Characters are read from the start: a trail byte can look like ASCII, so the boundary
    // cannot be found by looking backwards from the limit.
    std::size_t kept = 0;
    for (std::size_t next; kept < text.size(); kept = next) {
        next = kept + CharacterLength(text, kept);
        if (next > kErrorBoxTextLimit) {
            break;
        }
    }
    std::string shown(text.substr(0, kept));
    shown += "...";
    return shown;
}

}  // namespace kestrova
