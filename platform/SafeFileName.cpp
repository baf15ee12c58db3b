#include "platform/SafeFileName.h"

#include <string>

#include "platform/GbkCodec.h"

namespace kestrova {
namespace {

bool IsGbkLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

bool IsControlByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// Walks the GBK text a character at a time: a lead byte takes the next byte as its trail, so
// only true single-byte characters are judged. (GB18030's four-byte characters are two such
// pairs whose second bytes are digits, so the walk stays in step with them too.)
bool HasSingleByteSeparatorOrControl(std::string_view gbk) {
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(gbk[i]);
        if (IsGbkLeadByte(byte)) {
            ++i;  // the trail byte, whatever it is; a broken pair is the UTF-8 check's job
        } else if (byte == '/' || byte == '\\' || IsControlByte(byte)) {
            return true;
        }
    }
    return false;
}

bool IsSafeNativeName(std::string_view utf8) {
    if (utf8.empty() || utf8 == "." || utf8 == "..") {
        return false;
    }
    for (const char c : utf8) {
        if (c == '/' || IsControlByte(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsSafeFileName(std::string_view gbkName) {
    if (gbkName.empty() || HasSingleByteSeparatorOrControl(gbkName)) {
        return false;
    }
    return IsSafeNativeName(GbkPathToNative(gbkName));
}

}  // namespace kestrova
