#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrova {

// The zone file "MySelect.ini" failed: it exists but cannot be read, or cannot be written. The
// text names the file; the event guard shows it in the standard error box.
class ZoneFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How a ZoneStore waits for other programs' saves.
struct ZoneStoreOptions {
    // How long a write waits for another program's write to end before it gives up.
    std::chrono::milliseconds lockWait{5000};
    // Runs between a write's read and its replace, under the lock (tests: a slow disk).
    std::function<void()> betweenReadAndReplace = {};
};

// The zone file: a GBK text file in the INI format of the classic profile functions. A section
// starts with a line "[name]"; a key is a line "key=value". Section and key names match
// without regard to the case of ASCII letters; a value is the text after the first "=" of its
// line, up to the line end ("\r\n", "\n" or a lone "\r"). Lines before the first section, lines
// that are neither, and everything the program did not write stay as they are. When a section
// or a key appears twice, the first one counts, for reading and writing alike.
//
// Names that could break the file. A section name is the text between a header line's "[" and
// its last "]", whatever bytes stand before that "]", so a user name holding "[", "]" or "="
// keeps a section of its own and can never end its header early or read as another user's, and
// a hand-made header with a stray byte before its "]" is still a header. A line that starts
// with "[" but holds no "]" ends the section above it: its keys belong to no section. Names
// match ignoring the case of ASCII letters only: the second byte of a double-byte character is
// compared as it is. The key scan is GBK-aware: the second byte of a double-byte character is
// never taken for "=". A character outside GBK arrives in its four-byte GB18030 form. A name or
// a value holding a line break or another control byte would start a line of its own: the
// store refuses it (std::invalid_argument) and writes nothing. So it does with a name that
// would not read back as itself: one ending in the first byte of a double-byte character, and
// a key with blanks at either end, an "=", or a leading "[".
//
// Every write reads the file again and changes only its one key, so the other sections, and
// the other users a second running program wrote meanwhile, stay byte for byte; the file is
// then replaced atomically. The read, the change and the replace happen under an advisory lock
// of ours (ExclusiveFileLock, on ".MySelect.ini.lock" beside the file), so that two programs
// saving at once both keep their change. Values come back whole at any length.
class ZoneStore {
  public:
    // A file larger than this is not one the program wrote; it is refused as unreadable.
    static constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;

    using Options = ZoneStoreOptions;

    explicit ZoneStore(std::string nativePath, Options options = {})
        : path_(std::move(nativePath)), options_(std::move(options)) {}

    // The documents folder's "MySelect.ini", as a native (UTF-8) path; when there is no
    // documents folder, "MySelect.ini" in the current folder.
    static std::string DefaultPath();

    const std::string& path() const { return path_; }

    // The value of the key in the section; "" when the file, the section or the key is missing.
    // ZoneFileError when the file exists but cannot be read (no permission, a folder or a
    // device in its place, too large).
    std::string Read(std::string_view section, std::string_view key) const;

    // Sets the key in the section, adding the key at the end of the section, or the section at
    // the end of the file, when missing. ZoneFileError, with the file unchanged, when it exists
    // but cannot be read, when it cannot be written, or when another program's write holds the
    // lock for longer than Options::lockWait.
    void Write(std::string_view section, std::string_view key, std::string_view value);

  private:
    // The file's bytes; "" when there is no file.
    std::string Load() const;

    std::string path_;
    Options options_;
};

}  // namespace kestrova
