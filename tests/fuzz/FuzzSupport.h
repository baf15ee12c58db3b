#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrova::fuzz {

// A property every input must keep. A broken one aborts like a sanitizer finding, so the
// fuzzer keeps the input and the replay fails on it.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}

// The separator between the parts of one input (a page and its feeds, a file and a value):
// the ASCII record separator, which no document needs, so the seeds stay readable text.
inline constexpr char kPartSeparator = '\x1e';

// Reads an input as a run of parts cut at kPartSeparator; past the last part every further
// one is empty.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    bool AtEnd() const { return done_; }

    std::string_view NextPart() {
        if (done_) {
            return {};
        }
        const std::size_t end = rest_.find(kPartSeparator);
        if (end == std::string_view::npos) {
            done_ = true;
            return rest_;
        }
        const std::string_view part = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return part;
    }

    // Takes one byte off the front as a set of choices (0 when nothing is left), so a seed
    // can start with a readable letter or digit that picks them.
    std::uint8_t TakeChoices() {
        if (done_ || rest_.empty()) {
            return 0;
        }
        const auto choices = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return choices;
    }

  private:
    std::string_view rest_;
    bool done_ = false;
};

// A folder of the process's own under the system temporary folder, made on first use and
// removed when the process ends normally; the targets that read and write files work there.
inline const std::filesystem::path& PrivateFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = std::filesystem::temp_directory_path() / "kestrova-fuzz-XXXXXX";
            Require(mkdtemp(pattern.data()) != nullptr, "a private temporary folder is made");
            path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace kestrova::fuzz
