#include "core/RowList.h"

#include "core/CatalogueConstants.h"
#include "core/Marks.h"

#include <algorithm>

namespace kestrova {

std::string_view RowKey(const ListRow& row, int column) {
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

std::string_view RowColourName(const ListRow& row) {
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

void RowList::Clear() {
    Listener* l = Notify();
    if (l) {
        l->BeforeReset();
    }
    rows_.clear();
    if (l) {
        l->AfterReset();
    }
}

void RowList::AssignSorted(std::vector<ListRow> newestLast, int column) {
    // Reversed first, so a stable sort keeps rows of equal key newest first.
    std::reverse(newestLast.begin(), newestLast.end());
    std::stable_sort(newestLast.begin(), newestLast.end(),
                     [column](const ListRow& a, const ListRow& b) {
                         return CompareFolded(RowKey(a, column), RowKey(b, column)) > 0;
                     });
    Assign(std::move(newestLast));
}

void RowList::Assign(std::vector<ListRow> rows) {
    Listener* l = Notify();
    if (l) {
        l->BeforeReset();
    }
    rows_ = std::move(rows);
    if (l) {
        l->AfterReset();
    }
}

void RowList::InsertTop(ListRow row) {
    Listener* l = Notify();
    if (l) {
        l->BeforeInsert(0);
    }
    rows_.insert(rows_.begin(), std::move(row));
    if (l) {
        l->AfterInsert();
    }
}

std::size_t RowList::InsertSorted(ListRow row, int column) {
    const std::string_view key = RowKey(row, column);
    auto at = std::partition_point(rows_.begin(), rows_.end(), [&](const ListRow& existing) {
        return CompareFolded(RowKey(existing, column), key) > 0;
    });
    const auto position = static_cast<std::size_t>(at - rows_.begin());
    Listener* l = Notify();
    if (l) {
        l->BeforeInsert(position);
    }
    rows_.insert(at, std::move(row));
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
}

void RowList::SetMark(std::size_t position, std::string_view mark) {
    if (position >= rows_.size()) {
        return;
    }
    rows_[position].mark = std::string(mark);
    if (Listener* l = Notify()) {
        l->RowChanged(position);
    }
}

void RowList::Sort(int column) {
    Listener* l = Notify();
    if (l) {
        l->BeforeReset();
    }
    std::stable_sort(rows_.begin(), rows_.end(), [column](const ListRow& a, const ListRow& b) {
        return CompareFolded(RowKey(a, column), RowKey(b, column)) > 0;
    });
    if (l) {
        l->AfterReset();
    }
}

}  // namespace kestrova
