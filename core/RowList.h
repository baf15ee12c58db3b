#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// One row of the latest-uploads list or the software list, as a value of its own: what a
// caller builds a row from, and a copy that outlives the list's next change.
struct ListRow {
    std::string caption;  // FileStem + "  " + Title
    std::string time;     // sub-item 0: the UploadTime
    std::string mark;     // sub-item 1: "" or the tick
    std::string number;   // sub-item 2: the cell's number as text
};

// A row as a list holds it: views into the list's own bytes, valid until the list changes.
struct RowView {
    std::string_view caption;
    std::string_view time;
    std::string_view mark;
    std::string_view number;

    RowView() = default;
    RowView(std::string_view caption, std::string_view time, std::string_view mark,
            std::string_view number)
        : caption(caption), time(time), mark(mark), number(number) {}
    // A row value reads as a view of itself.
    RowView(const ListRow& row)  // NOLINT(google-explicit-constructor)
        : caption(row.caption), time(row.time), mark(row.mark), number(row.number) {}
    // The copy to keep when the list may change meanwhile.
    operator ListRow() const {  // NOLINT(google-explicit-constructor)
        return {std::string(caption), std::string(time), std::string(mark), std::string(number)};
    }
};

// The key of a row for a sort column: 0 the caption, k >= 1 sub-item k - 1 (empty beyond).
std::string_view RowKey(RowView row, int column);

// Compares two keys with ASCII letters folded to one case and every other byte by value; a key
// that is a prefix of the other is the smaller. Negative, zero or positive.
int CompareFolded(std::string_view a, std::string_view b);

// The colour name a row is drawn in: the mark colour once its picture is ticked, else the
// normal colour.
std::string_view RowColourName(RowView row);
// The colour name of a row of the software tab's ListMain: the mark colour once ticked, else the
// normal colour when it has an upload time, else black (nothing to fetch yet).
std::string_view ListMainColourName(RowView row);

class RowEdits;

// A list of rows in report style. It either keeps insertion order (InsertTop) or stays sorted
// in descending order of one column's key (InsertSorted, by binary search, so a fill of n rows
// costs n log n comparisons).
//
// A row costs eight bytes of its own: its caption, time and number are kept once for all the
// rows that show the same cell (a recent list may name one cell millions of times), and its
// mark is one of the few marks in use. Texts of removed rows are dropped once they outnumber
// the rows, so the list's memory follows its rows.
class RowList {
  public:
    class Listener {
      public:
        Listener() = default;
        // A listener is registered by address: a copy would be one the list never tells.
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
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

    // Names the caption, time and number that rows built with Append share.
    using TextsId = std::uint32_t;

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    RowView operator[](std::size_t i) const;
    // Copies of every row, in order.
    std::vector<ListRow> rows() const;
    // Bytes held by the list, for memory figures.
    std::size_t bytes_held() const;

    void Clear();
    // Replaces every row with the given ones, in their order; announced as one reset.
    void Assign(const std::vector<ListRow>& rows);
    void Assign(RowList built);
    void InsertTop(RowView row);
    // Places the row before the first row whose key is not greater, so rows of equal key keep
    // the newest first, as inserting at the top and sorting stably would.
    std::size_t InsertSorted(RowView row, int column);
    void Remove(std::size_t position);
    void SetMark(std::size_t position, std::string_view mark);
    // Sorts every row in descending order of the column's key (stable).
    void Sort(int column);
    // The first row whose sub-item 2 (the number) is the text; nothing when no row is.
    std::optional<std::size_t> FindNumber(std::string_view number) const;

    // Applies a run of edits in their order, leaving the rows exactly as applying each on its
    // own would. Many edits of a list sorted by the column (as InsertSorted and AssignSorted
    // keep it) are applied in one pass, linear in the rows, and announced as one reset; a few
    // edits, or edits of a list not sorted by the column, are applied and announced one by one,
    // so a view keeps its selection. Both ways are public, so that they can be compared.
    void Apply(const RowEdits& edits, int column);
    void ApplyOneByOne(const RowEdits& edits, int column);
    // Requires the rows sorted by the column.
    void ApplyInOnePass(const RowEdits& edits, int column);
    bool IsSorted(int column) const;

    // Building a list of many rows, unannounced, before it takes the place of a shown one:
    // AddTexts keeps a caption, time and number once, and Append adds a row showing them.
    TextsId AddTexts(std::string_view caption, std::string_view time, std::string_view number);
    void Append(TextsId texts, std::string_view mark);
    void Reserve(std::size_t rows) { rows_.reserve(rows); }
    // Replaces every row with the built list's rows (newest last), placed as inserting them one
    // by one with InsertSorted would place them, but with one sort; announced as one reset.
    void AssignSorted(RowList built, int column);
    void AssignSorted(const std::vector<ListRow>& newestLast, int column);

    // Listening reads the list, it does not change it: a view may listen to a list it may not
    // write.
    void SetListener(Listener* listener) const { listener_ = listener; }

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
    struct Texts {
        std::uint32_t offset;
        std::uint32_t captionLength;
        std::uint32_t timeLength;
        std::uint32_t numberLength;
    };
    struct Row {
        TextsId texts;
        std::uint32_t mark;
    };

    Listener* Notify() const { return batchDepth_ > 0 ? nullptr : listener_; }
    Row MakeRow(RowView row);
    std::uint32_t MarkId(std::string_view mark);
    std::string_view Caption(const Row& row) const;
    std::string_view Time(const Row& row) const;
    std::string_view Number(const Row& row) const;
    std::string_view Key(const Row& row, int column) const;
    void SortRows(int column);
    // Drops the texts no row shows any more, once they outnumber the rows.
    void DropUnusedTexts();
    void TakeContents(RowList&& other);

    std::string bytes_;
    std::vector<Texts> texts_;
    std::vector<std::string> marks_;
    std::vector<Row> rows_;
    mutable Listener* listener_ = nullptr;
    int batchDepth_ = 0;

    friend class RowEdits;
};

// A run of edits of a list kept sorted by one column, gathered to be applied together
// (RowList::Apply): removals of the first row showing a number, and sorted insertions.
class RowEdits {
  public:
    // As RowList::FindNumber, then RowList::Remove when a row shows the number.
    void RemoveNumber(std::string_view number);
    // As RowList::InsertSorted.
    void Insert(RowView row);

    std::size_t size() const { return edits_.size(); }
    bool empty() const { return edits_.empty(); }

  private:
    friend class RowList;
    struct Edit {
        bool insert;
        std::uint32_t index;  // into numbers_ for a removal, into inserted_ for an insertion
    };
    std::vector<Edit> edits_;
    std::vector<std::string> numbers_;
    RowList inserted_;
};

}  // namespace kestrova
