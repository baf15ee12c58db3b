#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// A list of GBK texts, the universal container of the catalogue.
//
// The entries live in one shared byte buffer and each entry is an (offset, length) span into
// it, so a category page of 100,000 records costs its own bytes plus eight bytes a record
// instead of a heap block per record. Rewriting an entry appends the new text to the buffer
// and moves the span; the old bytes stay until the list is replaced, which for the catalogue
// happens at every page load.
//
// operator[] is unchecked and meant for loops bounded by size(); at() is the checked
// accessor of the error convention and throws ReadError for a position that is not there.
class TextList {
  public:
    TextList() = default;

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }

    std::string_view operator[](std::size_t i) const {
        return {buffer_.data() + spans_[i].offset, spans_[i].length};
    }
    // Checked read: throws ReadError("List index out of bounds (i)") past the end.
    std::string_view at(std::size_t i) const;

    void push_back(std::string_view text);
    void insert(std::size_t position, std::string_view text);  // position <= size(), checked
    void erase(std::size_t position);                          // checked
    void set(std::size_t position, std::string_view text);     // checked
    void clear();
    // Appends count empty texts in one step (a marks list of a large category).
    void append_empty(std::size_t count);

    // Bytes held by the list, for memory figures: buffer capacity plus span storage.
    std::size_t bytes_held() const;

    std::vector<std::string> to_vector() const;
    static TextList from(std::initializer_list<std::string_view> texts);

    bool operator==(const TextList& other) const;

  private:
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    Span append_bytes(std::string_view text);

    std::string buffer_;
    std::vector<Span> spans_;

    friend TextList SplitText(std::string_view text, std::string_view separator);
    friend TextList ReadLines(std::string_view body);
};

}  // namespace kestrova
