#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// One row of the latest-uploads list or the software list: a cell of the current category.
struct ListRow {
    std::string caption;  // FileStem + "  " + Title
    std::string time;     // sub-item 0: the UploadTime
    std::string mark;     // sub-item 1: "" or the tick
    std::string number;   // sub-item 2: the cell's number as text
};

// The key of a row for a sort column: 0 the caption, k >= 1 sub-item k - 1 (empty beyond).
std::string_view RowKey(const ListRow& row, int column);

// Compares two keys with ASCII letters folded to one case and every other byte by value; a key
// that is a prefix of the other is the smaller. Negative, zero or positive.
int CompareFolded(std::string_view a, std::string_view b);

// The colour name a row is drawn in: the mark colour once its picture is ticked, else the
// normal colour.
std::string_view RowColourName(const ListRow& row);

// A list of rows in report style. It either keeps insertion order (InsertTop) or stays sorted
// in descending order of one column's key (InsertSorted, by binary search, so a fill of n rows
// costs n log n comparisons).
class RowList {
  public:
    class Listener {
      public:
        virtual ~Listener() = default;
        // Each change is announced before and after it happens, as item views need.
        virtual void BeforeReset() = 0;
        virtual void AfterReset() = 0;
        virtual void BeforeInsert(std::size_t position) = 0;
        virtual void AfterInsert() = 0;
        virtual void BeforeRemove(std::size_t position) = 0;
        virtual void AfterRemove() = 0;
        virtual void RowChanged(std::size_t position) = 0;
    };

    std::size_t size() const { return rows_.size(); }
    const ListRow& operator[](std::size_t i) const { return rows_[i]; }
    const std::vector<ListRow>& rows() const { return rows_; }

    void Clear();
    // Replaces every row with the given ones, newest last, placed as inserting them one by one
    // with InsertSorted would place them, but with one sort; announced as one reset.
    void AssignSorted(std::vector<ListRow> newestLast, int column);
    // Replaces every row with the given ones, in their order; announced as one reset.
    void Assign(std::vector<ListRow> rows);
    void InsertTop(ListRow row);
    // Places the row before the first row whose key is not greater, so rows of equal key keep
    // the newest first, as inserting at the top and sorting stably would.
    std::size_t InsertSorted(ListRow row, int column);
    void Remove(std::size_t position);
    void SetMark(std::size_t position, std::string_view mark);
    // Sorts every row in descending order of the column's key (stable).
    void Sort(int column);

    void SetListener(Listener* listener) { listener_ = listener; }

    // Holds the listener's row-by-row notices while a fill runs; the view is told once, with a
    // reset, when the outermost batch ends, so a fill of hundreds of rows repaints once.
    class Batch {
      public:
        explicit Batch(RowList& list);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        RowList& list_;
    };

  private:
    Listener* Notify() const { return batchDepth_ > 0 ? nullptr : listener_; }

    std::vector<ListRow> rows_;
    Listener* listener_ = nullptr;
    int batchDepth_ = 0;
};

}  // namespace kestrova
