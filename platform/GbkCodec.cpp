#include "platform/GbkCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace kestrova {
namespace {

constexpr std::string_view kUtf8ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kGbkReplacementCharacter = "?";

// One conversion descriptor per direction and thread: opening one costs far more than
// converting a short text, and an iconv_t must not be shared between threads.
class IconvHandle {
  public:
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid()) {
            iconv_close(cd_);
        }
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // (iconv_t)-1 is iconv_open's documented failure value.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): no pointer is made from it, only compared
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

IconvHandle& GbkToUtf8Handle() {
    thread_local IconvHandle handle("UTF-8", "GB18030");
    return handle;
}

IconvHandle& Utf8ToGbkHandle() {
    thread_local IconvHandle handle("GB18030", "UTF-8");
    return handle;
}

bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// How many bytes to drop at a spot the converter refused, given the input from that spot on.
using SkipRule = std::size_t (*)(std::string_view rest);

// A refused GBK byte is dropped alone, so that an ASCII byte after a broken lead byte is
// read again as itself: it may be a separator the caller looks for.
std::size_t SkipOneByte(std::string_view) {
    return 1;
}

// A broken UTF-8 character is dropped whole (its lead byte and the continuation bytes that
// follow it), so it costs one "?" rather than one per byte.
std::size_t SkipUtf8Character(std::string_view rest) {
    std::size_t n = 1;
    while (n < rest.size() && n < 4 && IsUtf8Continuation(static_cast<unsigned char>(rest[n]))) {
        ++n;
    }
    return n;
}

void AppendAt(std::string& out, std::size_t& written, std::string_view bytes) {
    if (out.size() - written < bytes.size()) {
        out.resize(written + bytes.size() + out.size() / 2);
    }
    std::memcpy(out.data() + written, bytes.data(), bytes.size());
    written += bytes.size();
}

// Used only when the C library has no GB18030 converter (a stripped-down system): ASCII,
// which is the same in both encodings, still passes through.
std::string ConvertAsciiOnly(std::string_view input, std::string_view replacement, SkipRule skip) {
    std::string out;
    std::size_t i = 0;
    while (i < input.size()) {
        if (static_cast<unsigned char>(input[i]) < 0x80) {
            out += input[i];
            ++i;
        } else {
            out += replacement;
            i += skip(input.substr(i));
        }
    }
    return out;
}

std::string Convert(IconvHandle& handle, std::string_view input, std::string_view replacement,
                    SkipRule skip) {
    if (input.empty()) {
        return {};
    }
    if (!handle.valid()) {
        return ConvertAsciiOnly(input, replacement, skip);
    }
    iconv_t cd = handle.get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // forget any state an earlier call left

    std::string out(input.size() + input.size() / 2 + 16, '\0');
    std::size_t written = 0;
    // iconv's signature lacks const, but it only reads the input.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outPtr = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        written = static_cast<std::size_t>(outPtr - out.data());
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ (an invalid sequence) or EINVAL (one cut short at the end): replace it and
        // go on after it.
        AppendAt(out, written, replacement);
        const std::size_t skipped = skip(std::string_view(in, inLeft));
        in += skipped;
        inLeft -= skipped;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(written);
    return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    return Convert(GbkToUtf8Handle(), gbk, kUtf8ReplacementCharacter, SkipOneByte);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return Convert(Utf8ToGbkHandle(), utf8, kGbkReplacementCharacter, SkipUtf8Character);
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t codePoint;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;  // a stray continuation byte, an overlong lead, or beyond U+10FFFF
        }
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char byte = static_cast<unsigned char>(text[i + k]);
            if (!IsUtf8Continuation(byte)) {
                return false;
            }
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        const bool overlong =
            (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace kestrova
