#include "platform/SettingsFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/GbkCodec.h"
#include "platform/RegularFile.h"
#include "platform/ShellFolders.h"

namespace kestrova {
namespace {

constexpr std::string_view kOwnSection = "Kestrova";
constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(kBlanks);
    return text.substr(start, end - start + 1);
}

struct ParsedLine {
    enum class Kind { kOther, kSectionHeader, kKeyValue };
    Kind kind = Kind::kOther;
    std::string_view section;  // kSectionHeader
    std::string_view key;      // kKeyValue
    std::string_view value;    // kKeyValue, still escaped
};

ParsedLine Parse(std::string_view line) {
    ParsedLine parsed;
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
        return parsed;
    }
    if (trimmed.front() == '[') {
        if (trimmed.back() == ']') {
            parsed.kind = ParsedLine::Kind::kSectionHeader;
            parsed.section = Trimmed(trimmed.substr(1, trimmed.size() - 2));
        }
        return parsed;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return parsed;
    }
    parsed.kind = ParsedLine::Kind::kKeyValue;
    parsed.key = Trimmed(line.substr(0, equals));
    parsed.value = line.substr(equals + 1);
    return parsed;
}

// A line break in a value is stored escaped ("\n" as a backslash and an "n") rather than
// refused. Refusing would silently change the caller's text, while escaping keeps the file
// one key per line, so no value can ever inject another key, and still returns exactly the
// text written. The backslash escapes itself; NUL is escaped because it has no place in a
// text file. Nothing else is touched, so a path stays readable in the file.
std::string Escape(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\0':
                escaped += "\\0";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The reverse of Escape. A backslash before anything else is kept as typed, so a value a
// person wrote by hand with a lone backslash reads as it looks.
std::string Unescape(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[i + 1]) {
            case '\\':
                text += '\\';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case '0':
                text += '\0';
                break;
            default:
                text += '\\';
                continue;
        }
        ++i;
    }
    return text;
}

bool IsWritableName(std::string_view name) {
    return !name.empty() && Trimmed(name) == name &&
           name.find_first_of(std::string_view("=\r\n\0", 4)) == std::string_view::npos &&
           name.front() != '[' && name.front() != ';' && name.front() != '#';
}

}  // namespace

struct SettingsFile::Entry {
    std::size_t line;
    std::string_view key;
    std::string_view value;
};

SettingsFile::SettingsFile(std::string nativePath) : path_(std::move(nativePath)) {}

std::string SettingsFile::DefaultPath() {
    const std::string configHome = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    if (configHome.empty()) {
        return {};
    }
    return configHome + (configHome == "/" ? "" : "/") + "Kestrova/Kestrova.ini";
}

std::vector<SettingsFile::Entry> SettingsFile::EntriesOfOwnSection() const {
    std::vector<Entry> entries;
    bool inOwnSection = false;  // keys before any header belong to no section
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine parsed = Parse(lines_[i]);
        if (parsed.kind == ParsedLine::Kind::kSectionHeader) {
            inOwnSection = parsed.section == kOwnSection;
        } else if (parsed.kind == ParsedLine::Kind::kKeyValue && inOwnSection) {
            entries.push_back({i, parsed.key, parsed.value});
        }
    }
    return entries;
}

std::string SettingsFile::Read(std::string_view name) const {
    const std::string key = GbkToUtf8(name);
    for (const Entry& entry : EntriesOfOwnSection()) {
        if (entry.key == key) {
            const std::string value = Unescape(entry.value);
            return IsValidUtf8(value) ? Utf8ToGbk(value) : std::string();
        }
    }
    return {};
}

void SettingsFile::Write(std::string_view name, std::string_view gbkValue) {
    const std::string key = GbkToUtf8(name);
    if (!IsWritableName(key)) {
        return;
    }
    std::string line = key + "=" + Escape(GbkToUtf8(gbkValue));

    std::vector<std::size_t> matches;
    for (const Entry& entry : EntriesOfOwnSection()) {
        if (entry.key == key) {
            matches.push_back(entry.line);
        }
    }
    if (!matches.empty()) {
        lines_[matches.front()] = std::move(line);
        for (auto later = matches.rbegin(); later + 1 != matches.rend(); ++later) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*later));
        }
        return;
    }

    // A new key goes after the last key of the first own section, or right below its header.
    std::size_t insertAt = lines_.size();
    bool found = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine parsed = Parse(lines_[i]);
        if (parsed.kind == ParsedLine::Kind::kSectionHeader) {
            if (found) {
                break;
            }
            if (parsed.section == kOwnSection) {
                found = true;
                insertAt = i + 1;
            }
        } else if (found && parsed.kind == ParsedLine::Kind::kKeyValue) {
            insertAt = i + 1;
        }
    }
    if (!found) {
        if (!lines_.empty() && !Trimmed(lines_.back()).empty()) {
            lines_.emplace_back();
        }
        std::string header = "[";
        header.append(kOwnSection).append("]");
        lines_.push_back(std::move(header));
        insertAt = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

bool SettingsFile::Load() {
    lines_.clear();
    std::string contents;
    int error = 0;
    const FileRead result = ReadRegularFile(path_, kMaxFileSize, contents, &error);
    unreadFileAtPath_ = result == FileRead::Unreadable;
    unreadError_ = unreadFileAtPath_ ? error : 0;
    if (result != FileRead::Read) {
        return false;
    }
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        if (end == std::string::npos) {
            end = contents.size();
        }
        std::string_view line(contents.data() + start, end - start);
        // Every CR before the LF belongs to the line ending: Save ends each line with a lone
        // LF, so a CR kept as part of a line would turn "x CR CR LF" into "x CR LF", which
        // the next Load reads as "x", and a line would change its meaning across a save.
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines_.emplace_back(line);
        start = end + 1;
    }
    return true;
}

bool SettingsFile::Save() const {
    if (unreadFileAtPath_) {
        return false;
    }
    std::string contents;
    for (const std::string& line : lines_) {
        contents += line;
        contents += '\n';
    }
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
    }
    return ReplaceFileAtomically(path_, contents);
}

}  // namespace kestrova
