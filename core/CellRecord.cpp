/*
 * Reads and builds cell records without splitting them into lists. SplitField skips to the
 * separator before the asked field and returns the view up to the next separator or the end. Each
 * reader is one or two SplitField calls: TAB for the number and the content, then "|" inside the
 * content for the picture fields. A missing field throws the same ReadError text as the checked
 * list accessor. MakeRecord and RowCaption go the other way and join fields into new strings.
 */
#include "core/CellRecord.h"

#include <string>

#include "platform/ReadError.h"
#include "platform/TextRecords.h"

namespace kestrova {

namespace {

constexpr char kNumberSeparator = '\t';
constexpr char kFieldSeparator = '|';

// Same text as the checked list accessor: a missing field of a split text is a missing entry
// of the list the split would have made.
[[noreturn]] void MissingField(std::size_t index) {
    throw ReadError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

std::string_view SplitField(std::string_view text, char separator, std::size_t index) {
    std::size_t start = 0;
    // Skips `index` separators. For "a|b|c" and index 2, start moves past both bars to 4 and "c"
    // is returned. With too few separators it throws, naming the asked index.
    for (std::size_t skipped = 0; skipped < index; ++skipped) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            MissingField(index);
        }
        start = at + 1;
    }
    const std::size_t end = text.find(separator, start);
    // With no separator after start, the field runs to the end of the text.
    return text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
}

std::string_view RecordNumberText(std::string_view record) {
    return SplitField(record, kNumberSeparator, 0);
}

std::string_view RecordContent(std::string_view record) {
    // Only field 1 is returned: if the record has a second TAB, the content stops before it.
    return SplitField(record, kNumberSeparator, 1);
}

std::int32_t RecordNumber(std::string_view record) {
    return ToInt(RecordNumberText(record));
}

bool IsPictureCell(std::string_view record) {
    // Any bar makes a picture cell, since a caption holds none.
    return RecordContent(record).find(kFieldSeparator) != std::string_view::npos;
}

std::string_view RecordStem(std::string_view record) {
    return SplitField(RecordContent(record), kFieldSeparator, 0);
}

PictureFields ReadPictureFields(std::string_view record) {
    const std::string_view content = RecordContent(record);
    // Title and UploadTime need at least two bars. With a third bar, UploadTime stops before it
    // and the rest is never read.
    return {SplitField(content, kFieldSeparator, 0), SplitField(content, kFieldSeparator, 1),
            SplitField(content, kFieldSeparator, 2)};
}

bool HasNoPicture(const PictureFields& fields) {
    return fields.UploadTime == kNoPictureTime;
}

std::string MakeRecord(std::string_view number, std::string_view stem, std::string_view title,
                       std::string_view time) {
    std::string record;
    // The extra 3 covers one TAB and two bars.
    record.reserve(number.size() + stem.size() + title.size() + time.size() + 3);
    record.append(number);
    record += kNumberSeparator;
    record.append(stem);
    record += kFieldSeparator;
    record.append(title);
    record += kFieldSeparator;
    record.append(time);
    return record;
}

// "abc" and "Title" give "abc  Title".
std::string RowCaption(std::string_view stem, std::string_view title) {
    std::string caption;
    caption.reserve(stem.size() + 2 + title.size());
    caption.append(stem);
    caption.append("  ");
    caption.append(title);
    return caption;
}

}  // namespace kestrova
