#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// The few values the program keeps between runs ("LastSavepath", "LastUsername",
// "TelecomHost", "NetcomHost"), in an INI-style text file meant to be readable and editable
// by a person:
//
//   [Kestrova]
//   LastSavepath=/home/user/Pictures
//   LastUsername=...
//
// The program speaks GBK to this class; the file holds UTF-8, like every other text file on
// the desktop. Only the "[Kestrova]" section is read; keys compare case-sensitively and the
// first occurrence of a key counts. The value is everything after the first "=" up to the
// line end, spaces included, so that any text written comes back unchanged.
//
// Lines the class does not understand (comments, other sections, unknown keys, even garbage)
// are kept as they are and written back on Save, so a person's additions survive the
// program. A value that is not valid UTF-8 reads as "".
//
// Something at the path that Load could not read (a file too large or without read
// permission, a folder, a FIFO, a device; only a regular file is ever opened) is never
// replaced: Save refuses and reports false until a later Load succeeds or finds nothing
// there. Writing back only the keys of this run would silently drop whatever the unread file
// held; leaving this run's values unsaved is the smaller loss.
//
// Usage: construct, Load, Read and Write, Save. Not safe for use from several threads.
class SettingsFile {
  public:
    // A settings file larger than this is not one the program wrote; it is not read.
    static constexpr std::size_t kMaxFileSize = 1 << 20;

    explicit SettingsFile(std::string nativePath);

    // $XDG_CONFIG_HOME/Kestrova/Kestrova.ini (XDG_CONFIG_HOME defaulting to ~/.config), as a
    // native (UTF-8) path; "" when there is no home folder.
    static std::string DefaultPath();

    const std::string& path() const { return path_; }

    // The GBK value of the key in the [Kestrova] section; "" when it is missing or unreadable.
    std::string Read(std::string_view name) const;

    // Sets the key in the [Kestrova] section, adding the section and the key when missing and
    // dropping later duplicates of the key. A name that could not be read back as the same key
    // (empty, holding "=" or a line break, starting with "[", ";" or "#", or with spaces at
    // either end) is ignored: names are the program's own constants, and writing such a name
    // would corrupt the file.
    void Write(std::string_view name, std::string_view gbkValue);

    // Replaces the values in memory with the file's. False when the file is missing,
    // unreadable or too large; all values then read as "".
    bool Load();
    // Why the last Load could not read what is at the path: an errno value (EFBIG for a file
    // larger than kMaxFileSize, EISDIR for a folder, EINVAL for another kind, EACCES...); 0
    // when it read the file or found none.
    int UnreadError() const { return unreadError_; }

    // Writes the file through an atomic replace, creating its folder first. False on failure,
    // and when the last Load found something there it could not read; the file on disk is
    // then unchanged.
    [[nodiscard]] bool Save() const;

  private:
    struct Entry;
    std::vector<Entry> EntriesOfOwnSection() const;

    std::string path_;
    std::vector<std::string> lines_;  // UTF-8, in file order, without line endings
    bool unreadFileAtPath_ = false;   // the last Load found something it could not read
    int unreadError_ = 0;             // and why
};

}  // namespace kestrova
