#include "downloads/SaveTarget.h"

#include "platform/GbkCodec.h"
#include "platform/SafeFileName.h"

namespace kestrova {
namespace {

bool IsGbkLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// The position where the text's last character starts, walking GBK characters from the
// front: only there can a single-byte separator be told from the second byte of a pair.
std::size_t LastCharacterStart(std::string_view gbk) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < gbk.size();) {
        start = i;
        const bool pair = IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) && i + 1 < gbk.size();
        i += pair ? 2 : 1;
    }
    return start;
}

bool EndsWithSeparator(std::string_view gbk) {
    if (gbk.empty()) {
        return false;
    }
    const std::size_t last = LastCharacterStart(gbk);
    return last == gbk.size() - 1 && (gbk.back() == '\\' || gbk.back() == '/');
}

}  // namespace

std::string SaveTarget::PathText() const {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    if (folder.empty() || folder.back() != '/') {  // the root folder has its "/" already
        path.push_back('/');
    }
    path.append(name);
    return path;
}

std::string SaveTarget::NativePath() const {
    return GbkPathToNative(PathText());
}

SaveTarget MakeSaveTarget(std::string_view folder, std::string_view name) {
    // The root folder alone keeps its "/": it is a folder, not a separator left over.
    if (folder.size() > 1 && EndsWithSeparator(folder)) {
        folder.remove_suffix(1);
    }
    return SaveTarget{std::string(folder), std::string(name)};
}

bool IsSavableName(std::string_view gbkName) {
    if (!IsSafeFileName(gbkName)) {
        return false;
    }
    // A ":" byte is never the second byte of a GBK pair (those start at 0x40), and in UTF-8
    // it only ever stands for itself; looking at the converted name also catches one that a
    // broken pair lets through.
    return GbkPathToNative(gbkName).find(':') == std::string::npos;
}

bool IsUsableFolder(std::string_view gbkFolder) {
    return !gbkFolder.empty() && gbkFolder.front() == '/';
}

}  // namespace kestrova
