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

std::string_view ListMainColourName(RowView row) {
    if (row.mark == kMarkTick) {
        return MarkColor;
    }
    return row.time.empty() ? std::string_view("clblack") : NormalColor;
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
    Assign(std::move(built));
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

void RowEdits::RemoveNumber(std::string_view number) {
    edits_.push_back({false, static_cast<std::uint32_t>(numbers_.size())});
    numbers_.emplace_back(number);
}

void RowEdits::Insert(RowView row) {
    edits_.push_back({true, static_cast<std::uint32_t>(inserted_.size())});
    inserted_.rows_.push_back(inserted_.MakeRow(row));
}

bool RowList::IsSorted(int column) const {
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        if (CompareFolded(Key(rows_[i - 1], column), Key(rows_[i], column)) < 0) {
            return false;
        }
    }
    return true;
}

void RowList::Apply(const RowEdits& edits, int column) {
    // One by one, each edit costs a pass over the rows; up to this much work that is cheaper
    // than one pass for all of them, and each edit is announced on its own, so a view keeps
    // its selection.
    constexpr std::size_t kOneByOneWork = 100'000;
    if (edits.empty()) {
        return;
    }
    if (edits.size() * (rows_.size() + edits.size()) <= kOneByOneWork || !IsSorted(column)) {
        ApplyOneByOne(edits, column);
    } else {
        ApplyInOnePass(edits, column);
    }
}

void RowList::ApplyOneByOne(const RowEdits& edits, int column) {
    for (const RowEdits::Edit& edit : edits.edits_) {
        if (edit.insert) {
            InsertSorted(edits.inserted_[edit.index], column);
        } else if (const auto at = FindNumber(edits.numbers_[edit.index])) {
            Remove(*at);
        }
    }
}

void RowList::ApplyInOnePass(const RowEdits& edits, int column) {
    // The list is sorted by the column, in descending order, and among rows of equal key a row
    // inserted later stands first. So the rows afterwards are the rows kept, in their order,
    // merged with the rows inserted and kept, in that same order; which row a removal takes is
    // decided between the first kept row showing its number and the first inserted one.
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // The numbers the edits remove, each with the rows showing it, in the rows' order.
    std::unordered_map<std::string_view, std::uint32_t> slotOfNumber;
    for (const std::string& number : edits.numbers_) {
        slotOfNumber.emplace(number, static_cast<std::uint32_t>(slotOfNumber.size()));
    }
    auto slotOf = [&](std::string_view number) {
        const auto found = slotOfNumber.find(number);
        return found == slotOfNumber.end() ? kNone : found->second;
    };
    std::vector<std::vector<std::uint32_t>> oldRows(slotOfNumber.size());
    std::vector<std::size_t> nextOld(slotOfNumber.size(), 0);
    {
        // Rows that share their texts share the look-up.
        constexpr std::uint32_t kUnknown = kNone - 1;
        std::vector<std::uint32_t> slotOfTexts(texts_.size(), kUnknown);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            std::uint32_t& slot = slotOfTexts[rows_[i].texts];
            if (slot == kUnknown) {
                slot = slotOf(Number(rows_[i]));
            }
            if (slot != kNone) {
                oldRows[slot].push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
    std::vector<bool> oldRemoved(rows_.size(), false);

    // Inserted rows, newest last; ordered among themselves as the list would order them.
    std::vector<Row> added;
    std::vector<bool> addedRemoved;
    auto addedFirst = [&](std::uint32_t a, std::uint32_t b) {
        const int c = CompareFolded(Key(added[a], column), Key(added[b], column));
        return c > 0 || (c == 0 && a > b);
    };
    std::vector<std::set<std::uint32_t, decltype(addedFirst)>> newRows(
        slotOfNumber.size(), std::set<std::uint32_t, decltype(addedFirst)>(addedFirst));

    for (const RowEdits::Edit& edit : edits.edits_) {
        if (edit.insert) {
            added.push_back(MakeRow(edits.inserted_[edit.index]));
            addedRemoved.push_back(false);
            const auto index = static_cast<std::uint32_t>(added.size() - 1);
            if (const std::uint32_t slot = slotOf(Number(added.back())); slot != kNone) {
                newRows[slot].insert(index);
            }
            continue;
        }
        const std::uint32_t slot = slotOf(edits.numbers_[edit.index]);
        const std::vector<std::uint32_t>& olds = oldRows[slot];
        const std::uint32_t old = nextOld[slot] < olds.size() ? olds[nextOld[slot]] : kNone;
        auto& news = newRows[slot];
        // An inserted row stands before every older row of equal key.
        if (!news.empty() && (old == kNone || CompareFolded(Key(added[*news.begin()], column),
                                                            Key(rows_[old], column)) >= 0)) {
            addedRemoved[*news.begin()] = true;
            news.erase(news.begin());
        } else if (old != kNone) {
            oldRemoved[old] = true;
            ++nextOld[slot];
        }
    }

    std::vector<std::uint32_t> kept;
    for (std::uint32_t i = 0; i < added.size(); ++i) {
        if (!addedRemoved[i]) {
            kept.push_back(i);
        }
    }
    std::sort(kept.begin(), kept.end(), addedFirst);
    std::vector<Row> merged;
    merged.reserve(rows_.size() + kept.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (oldRemoved[i]) {
            continue;
        }
        while (next < kept.size() &&
               CompareFolded(Key(added[kept[next]], column), Key(rows_[i], column)) >= 0) {
            merged.push_back(added[kept[next++]]);
        }
        merged.push_back(rows_[i]);
    }
    while (next < kept.size()) {
        merged.push_back(added[kept[next++]]);
    }

    Listener* l = Notify();
    if (l) {
        l->BeforeReset();
    }
    rows_ = std::move(merged);
    if (l) {
        l->AfterReset();
    }
    DropUnusedTexts();
}

}  // namespace kestrova
