/*
 * Checks the search over a category's records. A record is a number, a tab and content; content
 * with a bar is a picture cell read as stem, title and time. RecordMatches accepts the query when
 * it equals the stem exactly or lies inside the title, which ends at the next bar or tab.
 * SearchRecords returns the indices of matching records in order and stops at an optional limit.
 */
#include "core/Search.h"

#include <gtest/gtest.h>

#include "platform/GbkCodec.h"
#include "platform/ReadError.h"

namespace kestrova {
namespace {

TEST(SearchTest, AStemMustBeEqualATitleMustContainTheQuery) {
    // Records hold GBK bytes, so queries on the title are converted the same way before matching.
    const std::string spring = Utf8ToGbk("春天");
    const std::string record = "5\tAb5|" + spring + "|2014";
    struct Case {
        const char* name;
        std::string record;
        std::string query;
        bool matches;
    } cases[] = {
        {"stem equal", record, "Ab5", true},
        {"stem in another case", record, "AB5", false},
        {"part of the stem", record, "Ab", false},
        {"stem with a blank", record, "Ab5 ", false},
        {"whole title", record, spring, true},
        {"part of the title", record, Utf8ToGbk("天"), true},
        {"title and the next field", record, spring + "|", false},
        {"stem and title across the bar", record, "Ab5|", false},
        {"only in the time", record, "2014", false},
        {"only in the number", record, "5", false},
        {"caption holding the query", "0\t" + Utf8ToGbk("春季目录"), Utf8ToGbk("春"), false},
        {"empty record", "", "x", false},
        {"title cut by a second tab", "5\tAb5|" + spring + "\t|x", Utf8ToGbk("天"), true},
        {"title without time", "5\tAb5|" + spring, spring, true},
        {"empty title", "5\tAb5||1", Utf8ToGbk("天"), false},
        {"at the title's end", "5\tx|abcdef|1", "def", true},
        {"one byte", "5\tx|abcdef|1", "f", true},
        {"longer than the title", "5\tx|abc|1", "abcd", false},
        {"in a long title", "5\tx|" + std::string(100, 'a') + "b|1", "aab", true},
        {"not in a long title", "5\tx|" + std::string(100, 'a') + "b|1", "ba", false},
    };
    // Records without a bar never match, and no query matches across a bar into another field.
    for (const Case& c : cases) {
        EXPECT_EQ(RecordMatches(c.record, c.query), c.matches) << c.name;
    }
}

TEST(SearchTest, APictureRecordWithoutItsFieldsIsAReadError) {
    // A "|" in the record makes it a picture cell; the split then lacks field 1 (the content
    // or the Title).
    for (const char* record : {"A1|t|1", "1|2\tcaption", "1\tcaption\tA|b"}) {
        try {
            RecordMatches(record, "zz");
            ADD_FAILURE() << record << " was read";
        } catch (const ReadError& e) {
            EXPECT_STREQ(e.what(), "List index out of bounds (1)") << record;
        }
    }
}

TEST(SearchTest, RecordsAreFoundInOrderUpToTheLimit) {
    // Index 0 is a caption containing x and is skipped. Index 4 matches through its title "ax".
    const TextList records = TextList::from(
        {"0\tHeading x", "1\tx|a|1", "2\ty|x|1", "3\ty|b|1", "4\tz|ax|-1", "5\tx|b|2"});
    EXPECT_EQ(SearchRecords(records, "x"), (std::vector<std::size_t>{1, 2, 4, 5}));
    EXPECT_EQ(SearchRecords(records, "x", 1), (std::vector<std::size_t>{1}));
    EXPECT_TRUE(SearchRecords(records, "q").empty());
    EXPECT_TRUE(SearchRecords(TextList(), "x").empty());
    // The scan stops at the first match when limited, before a bad record further on.
    const TextList bad = TextList::from({"1\tx|a|1", "broken|"});
    // With a limit of 1 the scan ends at index 0 and never reads the broken record, which throws
    // when there is no limit.
    EXPECT_EQ(SearchRecords(bad, "x", 1), (std::vector<std::size_t>{0}));
    EXPECT_THROW(SearchRecords(bad, "x"), ReadError);
}

}  // namespace
}  // namespace kestrova
