/*
 * Tests the readers of one cell record, "number TAB content", where a picture's content is
 * "stem|title|time", and the lookup of cells by stem. The record readers are held to SplitText
 * field for field, and where splitting fails they must fail with the same ReadError message.
 * FindStem scans for the first record whose content's field 0 equals the stem. StemIndex and
 * FindStems must agree with that scan, including on captions, records without a TAB, duplicate
 * stems and records changed after indexing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CellLookup.h"
#include "core/CellRecord.h"
#include "core/StemIndex.h"
#include "platform/ReadError.h"
#include "platform/TextList.h"
#include "platform/TextRecords.h"
#include "tests/support/ReadErrorOf.h"

namespace kestrova {
namespace {

using testing::ReadErrorOf;

// ---- Reading one record ------------------------------------------------------------------

TEST(CellRecord, PictureCellWithoutPictureYet) {
    // An upload time of "-1" marks a picture cell whose picture has not arrived; the cell is still
    // a picture cell.
    const std::string_view record = "7\tA07|title|-1";
    EXPECT_TRUE(IsPictureCell(record));
    EXPECT_EQ(RecordNumber(record), 7);
    const PictureFields fields = ReadPictureFields(record);
    EXPECT_EQ(fields.FileStem, "A07");
    EXPECT_EQ(fields.Title, "title");
    EXPECT_EQ(fields.UploadTime, "-1");
    EXPECT_TRUE(HasNoPicture(fields));
}

TEST(CellRecord, PictureCellWithPicture) {
    const PictureFields fields = ReadPictureFields("12\tB3|\xCD\xBC\xBF\xE2|2026-12-15 18:30");
    EXPECT_EQ(fields.FileStem, "B3");
    EXPECT_EQ(fields.Title, "\xCD\xBC\xBF\xE2");
    EXPECT_EQ(fields.UploadTime, "2026-12-15 18:30");
    EXPECT_FALSE(HasNoPicture(fields));
}

TEST(CellRecord, CaptionCellIsNoPictureAndItsStemIsTheCaption) {
    const std::string_view record = "3\t\xB5\xDA\xD2\xBB\xD5\xC2";  // 第一章
    EXPECT_FALSE(IsPictureCell(record));
    EXPECT_EQ(RecordStem(record), "\xB5\xDA\xD2\xBB\xD5\xC2");
    // A caption's content has no "|", so field 0 is the whole caption and reading the title, field
    // 1, fails.
    EXPECT_EQ(ReadErrorOf([&] { ReadPictureFields(record); }), "List index out of bounds (1)");
}

TEST(CellRecord, RecordWithoutTabHasNoContent) {
    // The content would be field 1 of the TAB split, so both the empty record and one without a
    // TAB fail with index 1.
    for (std::string_view record : {"A07|title|-1", ""}) {
        EXPECT_EQ(ReadErrorOf([&] { RecordContent(record); }), "List index out of bounds (1)");
        EXPECT_EQ(ReadErrorOf([&] { IsPictureCell(record); }), "List index out of bounds (1)");
        EXPECT_EQ(ReadErrorOf([&] { RecordStem(record); }), "List index out of bounds (1)");
    }
}

TEST(CellRecord, BadNumberIsAReadError) {
    // Only that some error is raised is checked, not its text.
    EXPECT_TRUE(ReadErrorOf([] { RecordNumber("x7\tA|b|c"); }).has_value());
}

// The readers must give what splitting gives, field for field and error for error, since they
// stand in for SplitText in the hot paths. The reference below is the split itself.
class ReadersAgreeWithSplitting : public ::testing::TestWithParam<std::string_view> {};

TEST_P(ReadersAgreeWithSplitting, FieldsAndErrors) {
    const std::string_view record = GetParam();
    // The reference reading: content is field 1 after splitting on TAB, and picture field i is
    // field i of that content split on "|".
    auto splitContent = [&] { return std::string(SplitText(record, "\t").at(1)); };
    auto splitField = [&](std::size_t i) {
        return std::string(SplitText(SplitText(record, "\t").at(1), "|").at(i));
    };

    EXPECT_EQ(RecordNumberText(record), SplitText(record, "\t").at(0));
    std::string expected, actual;
    // Either both raise the same message or neither does. On success the texts must match as well.
    EXPECT_EQ(ReadErrorOf([&] { expected = splitContent(); }),
              ReadErrorOf([&] { actual = RecordContent(record); }));
    EXPECT_EQ(actual, expected);

    PictureFields fields;
    const auto fieldsError = ReadErrorOf([&] { fields = ReadPictureFields(record); });
    std::vector<std::string> split(3);
    // All three fields are split inside one error check, so the reference fails at the first
    // missing field, as ReadPictureFields must.
    const auto splitError = ReadErrorOf([&] {
        for (std::size_t i = 0; i < 3; ++i) {
            split[i] = splitField(i);
        }
    });
    EXPECT_EQ(fieldsError, splitError);
    if (!splitError) {
        EXPECT_EQ(fields.FileStem, split[0]);
        EXPECT_EQ(fields.Title, split[1]);
        EXPECT_EQ(fields.UploadTime, split[2]);
    }
}

// The inputs cover extra fields, a second TAB, too few fields, a caption, empty content, no TAB,
// an empty record, a high byte in the title and all-empty fields.
INSTANTIATE_TEST_SUITE_P(Records, ReadersAgreeWithSplitting,
                         ::testing::Values("7\tA07|title|-1", "1\tA|b|c|d", "1\tA|b|c\textra|x",
                                           "1\tA|b", "1\tcaption", "1\t", "\t||", "A|b|c", "",
                                           "1\t\t", "1\tA|\xB0|x|t", "1\t|||"));

TEST(CellRecord, MakeRecordReadsBack) {
    const std::string record = MakeRecord("42", "A42", "\xCD\xBC\xBF\xE2", "2026-12-15 18:30");
    // Fields are joined as number, TAB, then stem, title and time split by "|", and reading the
    // record back gives the same number and fields.
    EXPECT_EQ(record, "42\tA42|\xCD\xBC\xBF\xE2|2026-12-15 18:30");
    EXPECT_EQ(RecordNumber(record), 42);
    const PictureFields fields = ReadPictureFields(record);
    EXPECT_EQ(fields.FileStem, "A42");
    EXPECT_EQ(fields.UploadTime, "2026-12-15 18:30");
}

TEST(CellRecord, RowCaptionJoinsWithTwoBlanks) {
    EXPECT_EQ(RowCaption("A07", "\xCD\xBC\xBF\xE2"), "A07  \xCD\xBC\xBF\xE2");
    // Empty parts still keep the two blanks between them.
    EXPECT_EQ(RowCaption("", ""), "  ");
}

// ---- Finding cells by stem ---------------------------------------------------------------

TextList LookupRecords() {
    // The cases below refer to records by position, so adding a record here shifts every expected
    // position.
    return TextList::from({
        "",                          // 0: empty record, no stem
        "A01",                       // 1: no TAB, no stem
        "0\tA07|first|2026",         // 2
        "1\ta07|lower case|-1",      // 3
        "2\tA07|second|-1",          // 4: repeats the stem of 2
        "3\tChapter",                // 5: caption cell
        "4\t A08|leading blank|-1",  // 6
        "5\tB\tA09|x|-1",            // 7: what follows a second TAB is not content
        "6\t",                       // 8: empty content, its stem is ""
        "7\tA\xB0|t|-1",             // 9: the "|" byte of a GBK character ends the stem
    });
}

struct LookupCase {
    const char* name;
    std::string_view stem;
    std::optional<std::size_t> position;
};

// Test names and failure messages show the case by its name rather than its bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class StemLookupTest : public ::testing::TestWithParam<LookupCase> {
  protected:
    TextList records = LookupRecords();
};

TEST_P(StemLookupTest, ScanFindsTheFirstMatch) {
    // FindStem gives the position of the first matching record or nullopt, so the duplicate A07 at
    // 2 and 4 gives 2.
    EXPECT_EQ(FindStem(records, GetParam().stem), GetParam().position);
}

TEST_P(StemLookupTest, IndexAgreesWithTheScan) {
    // The index is built from the same records and must return what the scan returns in every
    // case.
    const StemIndex index(records);
    EXPECT_EQ(index.Find(GetParam().stem), FindStem(records, GetParam().stem));
}

// Asked among others, and twice, a stem is found where the scan finds it.
TEST_P(StemLookupTest, FindStemsAgreesWithTheScan) {
    const std::string stem(GetParam().stem);
    // The case's stem is asked twice, with "A07" and an absent "ZZZ" beside it. Each answer must
    // sit at its query's position.
    const TextList stems = TextList::from({stem, "A07", stem, "ZZZ"});
    const std::vector<std::optional<std::size_t>> expected = {
        FindStem(records, stem), 2, FindStem(records, stem), std::nullopt};
    EXPECT_EQ(FindStems(records, stems), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StemLookupTest,
    ::testing::Values(LookupCase{"FirstOfTwoDuplicates", "A07", 2},
                      LookupCase{"CaseMatters", "a07", 3},
                      LookupCase{"CaseDiffersFromAll", "A07\xA0", std::nullopt},
                      LookupCase{"TrailingBlankIsNotTrimmed", "A07 ", std::nullopt},
                      LookupCase{"LeadingBlankInRecordIsNotTrimmed", "A08", std::nullopt},
                      LookupCase{"LeadingBlankMatchesExactly", " A08", 6},
                      // The rule compares field 0 of the content, and a caption cell's field 0
                      // is its whole caption: a stem equal to the caption text finds it.
                      LookupCase{"CaptionEqualToStemMatches", "Chapter", 5},
                      LookupCase{"CaptionPrefixDoesNot", "Chap", std::nullopt},
                      LookupCase{"RecordWithoutTabIsPassedOver", "A01", std::nullopt},
                      LookupCase{"TextAfterSecondTabIsNotAStem", "A09", std::nullopt},
                      LookupCase{"SecondTabEndsTheContent", "B", 7},
                      LookupCase{"CellNumberIsNotAStem", "0", std::nullopt},
                      LookupCase{"EmptyStemFindsEmptyContent", "", 8},
                      LookupCase{"GbkTrailByteEndsTheStem", "A\xB0", 9},
                      LookupCase{"Absent", "ZZZ", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StemAt, ReadsTheStemOrThrows) {
    const TextList records = LookupRecords();
    // StemAt reads field 0 of the content at a position: a caption's whole text, or "" for empty
    // content. A record with no TAB fails with index 1, and a position past the ten records fails
    // with that position.
    EXPECT_EQ(StemAt(records, 4), "A07");
    EXPECT_EQ(StemAt(records, 5), "Chapter");
    EXPECT_EQ(StemAt(records, 8), "");
    EXPECT_EQ(ReadErrorOf([&] { StemAt(records, 1); }), "List index out of bounds (1)");
    EXPECT_EQ(ReadErrorOf([&] { StemAt(records, 10); }), "List index out of bounds (10)");
}

TEST(StemIndex, EmptyListFindsNothing) {
    // Even the empty stem is not found when there are no records.
    const StemIndex index{TextList()};
    EXPECT_EQ(index.Find(""), std::nullopt);
    EXPECT_EQ(index.Find("A07"), std::nullopt);
}

TEST(StemIndex, KeepsWorkingAfterMoveAndAfterTheRecordsChange) {
    TextList records = TextList::from({"0\tS|t|-1", "1\tT|t|-1"});  // stems short enough for SSO
    StemIndex index(records);
    // The records are changed and cleared after the index is built, and then the index is moved.
    // It must still answer from the stems it read at build time, S at 0 and T at 1, and know
    // nothing of X.
    records.set(0, "0\tX|a much longer record that moves the list's buffer|-1");
    records.clear();
    StemIndex moved = std::move(index);
    EXPECT_EQ(moved.Find("S"), 0u);
    EXPECT_EQ(moved.Find("T"), 1u);
    EXPECT_EQ(moved.Find("X"), std::nullopt);
}

TEST(StemIndex, AgreesWithTheScanOnAGeneratedPage) {
    // Many repeats and near-misses: stems cycle through 50 values, every 7th record is a
    // caption equal to some stem, every 11th has no TAB.
    TextList records;
    for (int i = 0; i < 2000; ++i) {
        const std::string stem = "A" + std::to_string(i % 50);
        // i % 11 is tested first, so a multiple of 77 has no TAB rather than being a caption.
        if (i % 11 == 0) {
            records.push_back(stem);
        } else if (i % 7 == 0) {
            // Captions use i % 60, so A50 to A59 appear only as captions. Queries run to A69, so
            // A60 to A69 match nothing.
            records.push_back(std::to_string(i) + "\t" + "A" + std::to_string(i % 60));
        } else {
            records.push_back(MakeRecord(std::to_string(i), stem, "t", "-1"));
        }
    }
    const StemIndex index(records);
    for (int s = 0; s < 70; ++s) {
        const std::string stem = "A" + std::to_string(s);
        EXPECT_EQ(index.Find(stem), FindStem(records, stem)) << stem;
    }
}

}  // namespace
}  // namespace kestrova
