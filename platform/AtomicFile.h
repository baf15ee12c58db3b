#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova {

// Writes a file so that a reader, a crash or a full disk never sees it half written: the
// bytes go to a hidden temporary file in the target's folder, are flushed to the disk, and
// only then is the temporary renamed over the target, which the file system does in one
// step. A failure at any point removes the temporary and leaves an existing target as it
// was. An existing target keeps its permission bits; a new one gets the usual 0666 less the
// process umask.
//
// The temporary is "<folder>/.<name>.XXXXXX.kestrova-part": hidden, so a file manager does
// not show a half-downloaded picture; traceable to its target; and ending in a suffix of
// ours that no user file has, so that one left by a killed program can be found and removed
// (RemoveLeftoverTemporaryFiles) without touching anything else. XXXXXX are six random
// letters or digits; a long name is shortened to fit. While a writer holds its temporary it
// keeps an exclusive flock on it.
//
// Paths are native (UTF-8) paths; see GbkPathToNative.
inline constexpr std::string_view kTemporaryFileSuffix = ".kestrova-part";

[[nodiscard]] bool ReplaceFileAtomically(const std::string& nativePath, std::string_view bytes);

// The streaming form, for downloads whose size is not known up front:
//
//     AtomicFileWriter file(path);
//     if (!file.Open()) ...
//     while (more) if (!file.Write(data, size)) ...   // stops on the first failure
//     if (!file.Commit()) ...                         // false: the target is untouched
//
// Leaving the scope without Commit (an error, a cancelled download) aborts.
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::string nativeTarget);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. False when the folder is missing or not writable.
    bool Open();
    // Appends bytes to the temporary file. Once a write fails, every later Write and the
    // Commit fail too, so a caller may check only the Commit.
    bool Write(const char* data, std::size_t size);
    // Flushes the temporary file to disk and renames it over the target. On failure the
    // temporary is removed and the target is left as it was.
    bool Commit();
    // Removes the temporary file; the target is left as it was. Safe to call at any time.
    void Abort();

    const std::string& target() const { return target_; }

  private:
    std::string target_;
    std::string temporaryPath_;
    int fd_ = -1;
    bool failed_ = false;
};

// True for a name that the writer above gives its temporaries, and for no other.
bool IsLeftoverTemporaryName(std::string_view name);

// Removes from the folder (not its subfolders) the temporaries that writers of ours left
// behind when the program was killed: regular files whose name IsLeftoverTemporaryName
// accepts and that no live writer holds. Links, folders, FIFOs and devices are never opened
// or removed, whatever their name, and a link is never followed. Returns how many files were
// removed; a folder that cannot be read removes nothing.
std::size_t RemoveLeftoverTemporaryFiles(const std::string& nativeFolder);

}  // namespace kestrova
