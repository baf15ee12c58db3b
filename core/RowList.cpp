#include "core/RowList.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "core/CatalogueConstants.h"
#include "core/Marks.h"

namespace kestrova {

namespace {

// Marks in use are "" and the tick; a list that somehow met many more stops sharing them.
constexpr std::size_t kSharedMarks = 16;

}  // namespace

std::string_view RowKey(RowView row, int column) {
    switch (column) {
        case 0:
            return row.caption;
        case 1:
            return row.time;
        case 2:
            return row.mark;
        case 3:
            return row.number;
        default:
            return {};
    }
}

std::string_view RowColourName(RowView row) {
    return row.mark == kMarkTick ? MarkColor : NormalColor;
}

int CompareFolded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto fold = [](char c) {
            auto u = static_cast<unsigned char>(c);
            return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
        };
        const unsigned char x = fold(a[i]);
        const unsigned char y = fold(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

RowList::Batch::Batch(RowList& list) : list_(list) {
    if (list_.batchDepth_++ == 0 && list_.listener_) {
        list_.listener_->BeforeReset();
    }
}

RowList::Batch::~Batch() {
    if (--list_.batchDepth_ == 0 && list_.listener_) {
        list_.listener_->AfterReset();
    }
}

std::string_view RowList::Caption(const Row& row) const {
    const Texts& t = texts_[row.texts];
    return std::string_view(bytes_).substr(t.offset, t.captionLength);
}

std::string_view RowList::Time(const Row& row) const {
    const Texts& t = texts_[row.texts];
    return std::string_view(bytes_).substr(t.offset + t.captionLength, t.timeLength);
}

std::string_view RowList::Number(const Row& row) const {
    const Texts& t = texts_[row.texts];
    return std::string_view(bytes_).substr(t.offset + t.captionLength + t.timeLength,
                                           t.numberLength);
}

std::string_view RowList::Key(const Row& row, int column) const {
    switch (column) {
        case 0:
            return Caption(row);
        case 1:
            return Time(row);
        case 2:
            return marks_[row.mark];
        case 3:
            return Number(row);
        default:
            return {};
    }
}

RowView RowList::operator[](std::size_t i) const {
    const Row& row = rows_[i];
    return {Caption(row), Time(row), marks_[row.mark], Number(row)};
}

std::vector<ListRow> RowList::rows() const {
    std::vector<ListRow> copies;
    copies.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        copies.push_back((*this)[i]);
    }
    return copies;
}

std::size_t RowList::bytes_held() const {
    std::size_t bytes = bytes_.capacity() + texts_.capacity() * sizeof(Texts) +
                        marks_.capacity() * sizeof(std::string) + rows_.capacity() * sizeof(Row);
    for (const std::string& mark : marks_) {
        bytes += mark.capacity() > 15 ? mark.capacity() + 1 : 0;
    }
    return bytes;
}

RowList::TextsId RowList::AddTexts(std::string_view caption, std::string_view time,
                                   std::string_view number) {
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    const std::size_t added = caption.size() + time.size() + number.size();
    if (added > limit || bytes_.size() > limit - added || texts_.size() >= limit) {
        throw std::length_error("row list larger than 4 GiB");
    }
    // The texts may be views into this list's own bytes, which appending can move.
    std::string joined;
    joined.reserve(added);
    joined.append(caption).append(time).append(number);
    texts_.push_back(
        {static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(caption.size()),
         static_cast<std::uint32_t>(time.size()), static_cast<std::uint32_t>(number.size())});
    bytes_ += joined;
    return static_cast<TextsId>(texts_.size() - 1);
}

std::uint32_t RowList::MarkId(std::string_view mark) {
    for (std::size_t i = 0; i < marks_.size() && i < kSharedMarks; ++i) {
        if (marks_[i] == mark) {
            return static_cast<std::uint32_t>(i);
        }
    }
    marks_.emplace_back(mark);
    return static_cast<std::uint32_t>(marks_.size() - 1);
}

RowList::Row RowList::MakeRow(RowView row) {
    // The mark first: the view may point into the marks, which adding texts leaves alone.
    const std::string mark(row.mark);
    const TextsId texts = AddTexts(row.caption, row.time, row.number);
    return {texts, MarkId(mark)};
}

void RowList::Append(TextsId texts, std::string_view mark) {
    rows_.push_back({texts, MarkId(mark)});
}

void RowList::Clear() {
    Listener* l = Notify();
    if (l) {
        l->BeforeReset();
    }
    rows_.clear();
    texts_.clear();
    bytes_.clear();
    marks_.clear();
    if (l) {
        l->AfterReset();
    }
}

void RowList::TakeContents(RowList&& other) {
    // A built list is complete: its storage keeps no room to grow.
    other.bytes_.shrink_to_fit();
    other.texts_.shrink_to_fit();
    other.rows_.shrink_to_fit();
    bytes_ = std::move(other.bytes_);
    texts_ = std::move(other.texts_);
    marks_ = std::move(other.marks_);
    rows_ = std::move(other.rows_);
}

void RowList::SortRows(int column) {
    // Rows that share their texts share their key, so the distinct keys are ranked first and
    // the rows then placed by rank in one stable pass: a million rows showing a few cells sort
    // in linear time.
    if (column < 0 || column > 3) {
        return;  // every key is empty: the order stays
    }
    const bool byMark = column == 2;
    auto keyOf = [&](std::uint32_t id) -> std::string_view {
        return byMark ? std::string_view(marks_[id]) : Key(Row{id, 0}, column);
    };
    auto idOf = [&](const Row& row) { return byMark ? row.mark : row.texts; };
    const std::size_t keys = byMark ? marks_.size() : texts_.size();
    std::vector<std::uint32_t> order(keys);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return CompareFolded(keyOf(a), keyOf(b)) > 0;
    });
    std::vector<std::uint32_t> rank(keys);
    for (std::size_t i = 0; i < keys; ++i) {
        const bool sameAsBefore = i > 0 && CompareFolded(keyOf(order[i - 1]), keyOf(order[i])) == 0;
        rank[order[i]] = sameAsBefore ? rank[order[i - 1]] : static_cast<std::uint32_t>(i);
    }
    std::vector<std::size_t> next(keys + 1, 0);
    for (const Row& row : rows_) {
        ++next[rank[idOf(row)] + 1];
    }
    for (std::size_t i = 1; i <= keys; ++i) {
        next[i] += next[i - 1];
    }
    std::vector<Row> sorted(rows_.size());
    for (const Row& row : rows_) {
        sorted[next[rank[idOf(row)]]++] = row;
    }
    rows_ = std::move(sorted);
}

void RowList::AssignSorted(RowList built, int column) {
    // Reversed first, so a stable sort keeps rows of equal key newest first.
    std::reverse(built.rows_.begin(), built.rows_.end());
    built.SortRows(column);
    Listener* l = Notify();
    if (l) {
        l->BeforeReset();
    }
    TakeContents(std::move(built));
    if (l) {
        l->AfterReset();
    }
}

void RowList::AssignSorted(const std::vector<ListRow>& newestLast, int column) {
    RowList built;
    for (const ListRow& row : newestLast) {
        built.rows_.push_back(built.MakeRow(row));
    }
    AssignSorted(std::move(built), column);
}

void RowList::Assign(const std::vector<ListRow>& rows) {
    RowList built;
    for (const ListRow& row : rows) {
        built.rows_.push_back(built.MakeRow(row));
    }
    Assign(std::move(built));
}

void RowList::Assign(RowList built) {
    Listener* l = Notify();
    if (l) {
        l->BeforeReset();
    }
    TakeContents(std::move(built));
    if (l) {
        l->AfterReset();
    }
}

void RowList::InsertTop(RowView row) {
    const Row made = MakeRow(row);
    Listener* l = Notify();
    if (l) {
        l->BeforeInsert(0);
    }
    rows_.insert(rows_.begin(), made);
    if (l) {
        l->AfterInsert();
    }
}

std::size_t RowList::InsertSorted(RowView row, int column) {
    const Row made = MakeRow(row);
    const std::string_view key = Key(made, column);
    auto at = std::partition_point(rows_.begin(), rows_.end(), [&](const Row& existing) {
        return CompareFolded(Key(existing, column), key) > 0;
    });
    const auto position = static_cast<std::size_t>(at - rows_.begin());
    Listener* l = Notify();
    if (l) {
        l->BeforeInsert(position);
    }
    rows_.insert(at, made);
    if (l) {
        l->AfterInsert();
    }
    return position;
}

void RowList::Remove(std::size_t position) {
    if (position >= rows_.size()) {
        return;
    }
    Listener* l = Notify();
    if (l) {
        l->BeforeRemove(position);
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position));
    if (l) {
        l->AfterRemove();
    }
    DropUnusedTexts();
}

void RowList::SetMark(std::size_t position, std::string_view mark) {
    if (position >= rows_.size()) {
        return;
    }
    rows_[position].mark = MarkId(mark);
    if (Listener* l = Notify()) {
        l->RowChanged(position);
    }
}

void RowList::Sort(int column) {
    Listener* l = Notify();
    if (l) {
        l->BeforeReset();
    }
    SortRows(column);
    if (l) {
        l->AfterReset();
    }
}

std::optional<std::size_t> RowList::FindNumber(std::string_view number) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (Number(rows_[i]) == number) {
            return i;
        }
    }
    return std::nullopt;
}

void RowList::DropUnusedTexts() {
    // Each insertion adds texts and each removal leaves them behind; once the texts are more
    // than twice the rows, the live ones are copied into fresh storage (linear, and rare
    // enough that a row's cost stays constant on average).
    constexpr std::size_t kSlack = 64;
    if (texts_.size() <= 2 * rows_.size() + kSlack) {
        return;
    }
    constexpr TextsId kUnmapped = std::numeric_limits<TextsId>::max();
    std::vector<TextsId> moved(texts_.size(), kUnmapped);
    std::string bytes;
    std::vector<Texts> texts;
    for (Row& row : rows_) {
        TextsId& to = moved[row.texts];
        if (to == kUnmapped) {
            const Texts& old = texts_[row.texts];
            const std::size_t length = old.captionLength + old.timeLength + old.numberLength;
            texts.push_back({static_cast<std::uint32_t>(bytes.size()), old.captionLength,
                             old.timeLength, old.numberLength});
            bytes.append(bytes_, old.offset, length);
            to = static_cast<TextsId>(texts.size() - 1);
        }
        row.texts = to;
    }
    bytes_ = std::move(bytes);
    texts_ = std::move(texts);
}

}  // namespace kestrova
