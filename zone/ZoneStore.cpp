#include "zone/ZoneStore.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/GbkCodec.h"
#include "platform/RegularFile.h"
#include "platform/ShellFolders.h"
#include "platform/SystemErrorText.h"

namespace kestrova {

namespace {

struct Line {
    std::size_t begin;  // first byte of the line
    std::size_t end;    // one past its last byte before the line break
    std::size_t next;   // first byte of the next line
};

// The line that starts at `from`.
Line LineAt(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
        ++end;
    }
    std::size_t next = end;
    if (next < text.size()) {
        next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
    }
    return {from, end, next};
}

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

char FoldAsciiLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares names as the profile functions do, ignoring the case of ASCII letters only: the
// second byte of a double-byte character is compared as it is, so two Chinese names whose
// second bytes differ only as "A" and "a" would (0xB0 0x41 and 0xB0 0x61) stay two names.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
        } else if (FoldAsciiLetter(a[i]) != FoldAsciiLetter(b[i])) {
            return false;
        }
    }
    return true;
}

// What a line that starts with "[" is: a header names its section, between the "[" and the
// line's last "]" whatever bytes stand before that "]" (a hand-made file may hold a byte that
// is no GBK character, and its "]" must still close the header). A line that starts with "["
// but holds no "]" is no header, yet it still ends the section above it, so that the keys
// under it are never read as that section's.
struct HeaderLine {
    std::optional<std::string_view> section;
};

std::optional<HeaderLine> HeaderOf(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = text.rfind(']');
    if (close == std::string_view::npos) {
        return HeaderLine{};
    }
    return HeaderLine{text.substr(1, close - 1)};
}

// Where a key line's first "=" stands (a GBK trail byte is never a "="); npos when none.
std::size_t EqualsIn(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (IsLeadByte(c) && i + 1 < line.size()) {
            ++i;
        } else if (c == '=') {
            return i;
        }
    }
    return std::string_view::npos;
}

struct Found {
    bool section = false;
    std::size_t sectionEnd = 0;  // where a new key of the section goes: after its last line
    std::optional<std::size_t> valueBegin, valueEnd;
};

// Looks for the first section of that name and, in it, the first key of that name.
Found Find(std::string_view text, std::string_view section, std::string_view key) {
    Found found;
    bool inSection = false;
    for (std::size_t at = 0; at < text.size();) {
        const Line line = LineAt(text, at);
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        if (const auto header = HeaderOf(content)) {
            if (inSection) {
                return found;  // the first section of the name ended without the key
            }
            if (!found.section && header->section &&
                EqualIgnoringAsciiCase(*header->section, section)) {
                found.section = inSection = true;
                found.sectionEnd = line.next;
            }
        } else if (inSection) {
            if (!TrimBlanks(content).empty()) {
                found.sectionEnd = line.next;
            }
            const std::size_t eq = EqualsIn(content);
            if (eq != std::string_view::npos &&
                EqualIgnoringAsciiCase(TrimBlanks(content.substr(0, eq)), key)) {
                found.valueBegin = line.begin + eq + 1;
                found.valueEnd = line.end;
                return found;
            }
        }
        at = line.next;
    }
    return found;
}

void RefuseLineBreaks(std::string_view what, std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            throw std::invalid_argument(std::string(what) + " holds a control character");
        }
    }
}

// Whether the scans above read the text as whole characters up to its end: a text whose last
// byte opens a double-byte character would take the "]" or "=" written after it as that
// character's second byte, and its header or key would never be found again.
bool EndsOnWholeCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 == text.size()) {
                return false;
            }
            ++i;
        }
    }
    return true;
}

// Refuses a section or key name that would not read back as itself once written: one cut in
// the middle of a character, and a key with blanks at either end (trimmed when read), with an
// "=" (the first one ends the key) or starting with "[" (its line could read as a header).
void RefuseUnreadableNames(std::string_view section, std::string_view key) {
    if (!EndsOnWholeCharacter(section)) {
        throw std::invalid_argument("A zone section name ends in half a character");
    }
    if (!EndsOnWholeCharacter(key) || TrimBlanks(key) != key ||
        EqualsIn(key) != std::string_view::npos || (!key.empty() && key.front() == '[')) {
        throw std::invalid_argument("A zone key cannot be read back as written");
    }
}

std::string ErrorText(const std::string& action, const std::string& path, int error) {
    return action + " \"" + path + "\": " + SystemErrorText(error);
}

}  // namespace

std::string ZoneStore::DefaultPath() {
    const std::string documents = ShellFolderPath("Personal");
    if (documents.empty()) {
        return "MySelect.ini";
    }
    return GbkPathToNative(documents) + "/MySelect.ini";
}

std::string ZoneStore::Load() const {
    std::string bytes;
    int error = 0;
    if (ReadRegularFile(path_, kMaxFileSize, bytes, &error) == FileRead::Unreadable) {
        throw ZoneFileError(ErrorText("Cannot open file", path_, error));
    }
    return bytes;
}

std::string ZoneStore::Read(std::string_view section, std::string_view key) const {
    const std::string text = Load();
    const Found found = Find(text, section, key);
    if (!found.valueBegin) {
        return {};
    }
    return text.substr(*found.valueBegin, *found.valueEnd - *found.valueBegin);
}

void ZoneStore::Write(std::string_view section, std::string_view key, std::string_view value) {
    RefuseLineBreaks("A zone section name", section);
    RefuseLineBreaks("A zone key", key);
    RefuseLineBreaks("A zone value", value);
    RefuseUnreadableNames(section, key);
    // A documents folder that does not exist yet (a fresh account) is made, as Windows always
    // has one; one that cannot be made fails the lock or the replace below with its message.
    if (const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        !folder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    const ExclusiveFileLock lock(LockFilePathFor(path_), options_.lockWait);
    if (!lock.locked()) {
        throw ZoneFileError(lock.error() == EWOULDBLOCK
                                ? "Unable to write to \"" + path_ +
                                      "\": another program is saving it; nothing was saved"
                                : ErrorText("Unable to write to", path_, lock.error()));
    }
    std::string text = Load();
    const Found found = Find(text, section, key);
    if (found.valueBegin) {
        text.replace(*found.valueBegin, *found.valueEnd - *found.valueBegin, value);
    } else {
        std::string line = std::string(key) + "=" + std::string(value) + "\r\n";
        if (!found.section) {
            line = "[" + std::string(section) + "]\r\n" + line;
        }
        std::size_t at = found.section ? found.sectionEnd : text.size();
        // A last line without its line break gets one before anything follows it.
        if (at > 0 && at == text.size() && text.back() != '\n' && text.back() != '\r') {
            text += "\r\n";
            at = text.size();
        }
        text.insert(at, line);
    }
    if (options_.betweenReadAndReplace) {
        options_.betweenReadAndReplace();
    }
    if (!ReplaceFileAtomically(path_, text)) {
        throw ZoneFileError("Unable to write to \"" + path_ + "\"");
    }
}

}  // namespace kestrova
