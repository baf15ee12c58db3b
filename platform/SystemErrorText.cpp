#include "platform/SystemErrorText.h"

#include <array>
#include <cstring>

namespace kestrova {

namespace {

// strerror_r comes in two kinds: GNU's returns the text, in the buffer or in static storage;
// the XSI one fills the buffer and returns 0, or an error number. Which one <cstring> declares
// depends on the feature macros, so both are taken.
[[maybe_unused]] const char* TextOf(const char* gnuResult, const char* /*buffer*/) {
    return gnuResult;
}
[[maybe_unused]] const char* TextOf(int xsiResult, const char* buffer) {
    return xsiResult == 0 ? buffer : nullptr;
}

}  // namespace

std::string SystemErrorText(int error) {
    std::array<char, 256> buffer{};
    const char* text = TextOf(strerror_r(error, buffer.data(), buffer.size()), buffer.data());
    return text != nullptr ? std::string(text) : "Unknown error " + std::to_string(error);
}

}  // namespace kestrova
