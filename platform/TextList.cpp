/*
 * Implements the list's changes over one shared byte buffer and a vector of (offset, length)
 * spans. Every new text goes through append_bytes, which adds the bytes at the buffer's end and
 * returns their span. Spans are offsets, so they stay valid when the buffer reallocates. erase and
 * a set with a longer text leave dead bytes behind, and only clear drops them. The checked members
 * validate the position before changing anything, so a bad position throws ReadError and leaves
 * the list as it was.
 */
#include "platform/TextList.h"

#include <limits>
#include <stdexcept>

#include "platform/ReadError.h"

namespace kestrova {

namespace {
[[noreturn]] void OutOfBounds(std::size_t i) {
    throw ReadError("List index out of bounds (" + std::to_string(i) + ")");
}
}  // namespace

std::string_view TextList::at(std::size_t i) const {
    if (i >= spans_.size()) {
        OutOfBounds(i);
    }
    return (*this)[i];
}

TextList::Span TextList::append_bytes(std::string_view text) {
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    // Both the offset and the length must fit a uint32_t, and the dead bytes count toward the
    // limit. For example, with the buffer at UINT32_MAX - 5 bytes, a 10-byte text fails because 10
    // > 5.
    if (text.size() > limit || buffer_.size() > limit - text.size()) {
        throw std::length_error("text list larger than 4 GiB");
    }
    Span span{static_cast<std::uint32_t>(buffer_.size()), static_cast<std::uint32_t>(text.size())};
    // Appending may reallocate the buffer, so string_views returned earlier by operator[] or at()
    // can dangle afterwards.
    buffer_.append(text);
    return span;
}

void TextList::push_back(std::string_view text) {
    spans_.push_back(append_bytes(text));
}

void TextList::insert(std::size_t position, std::string_view text) {
    if (position > spans_.size()) {
        OutOfBounds(position);
    }
    Span span = append_bytes(text);
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(position), span);
}

void TextList::erase(std::size_t position) {
    if (position >= spans_.size()) {
        OutOfBounds(position);
    }
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(position));
}

void TextList::set(std::size_t position, std::string_view text) {
    if (position >= spans_.size()) {
        OutOfBounds(position);
    }
    // An equal or shorter text overwrites the start of the old span and shrinks its length; the
    // old tail bytes stay in the buffer unused.
    if (text.size() <= spans_[position].length) {
        // Fits in place: no growth for the common rewrite of a mark or a record of equal size.
        buffer_.replace(spans_[position].offset, text.size(), text);
        spans_[position].length = static_cast<std::uint32_t>(text.size());
        return;
    }
    spans_[position] = append_bytes(text);
}

void TextList::append_empty(std::size_t count) {
    // Each new span has length 0 at the buffer's current end, so reading it gives an empty view
    // without touching any bytes.
    spans_.resize(spans_.size() + count, Span{static_cast<std::uint32_t>(buffer_.size()), 0});
}

void TextList::clear() {
    buffer_.clear();
    spans_.clear();
}

std::size_t TextList::bytes_held() const {
    // Uses capacity, not size, so reserved but unused memory and the dead bytes of rewritten
    // entries both count.
    return buffer_.capacity() + spans_.capacity() * sizeof(Span);
}

std::vector<std::string> TextList::to_vector() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) {
        out.emplace_back((*this)[i]);
    }
    return out;
}

TextList TextList::from(std::initializer_list<std::string_view> texts) {
    TextList list;
    for (std::string_view t : texts) {
        list.push_back(t);
    }
    return list;
}

// Compares the entries' texts only, so two lists with different dead bytes or buffer layouts are
// equal when their texts match.
bool TextList::operator==(const TextList& other) const {
    if (size() != other.size()) {
        return false;
    }
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i] != other[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace kestrova
