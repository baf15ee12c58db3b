/*
 * Checks how a poll of a category's change feed is decided and adopted. A feed reads as lines: a
 * stamp, a serial, a time, then a comma-separated change list. DecidePoll compares the feed's
 * stamp and serial with those the catalogue holds and picks Nothing, Merge or Reload, throwing
 * ReadError when a line it needs does not read. AdoptFeedVersion stores one category's serial,
 * time and changes, and TrimBlanks strips the ends of a line.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/ChangePoll.h"
#include "platform/ReadError.h"
#include "platform/TextRecords.h"

namespace kestrova {
namespace {

TEST(ChangePollTest, DecisionTable) {
    // The serial cases at the top of the int32 range expect no wrap-around: the lowest value
    // counts as behind the largest, and a jump from the lowest to the largest reloads.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::string feed;
        std::int32_t serial;  // FeedSerial; FeedStamp is "s"
        PollAction expected;
    } cases[] = {
        {"no lines", "", 41, PollAction::Nothing},
        {"two lines", "s\r\n42\r\n", 41, PollAction::Nothing},
        {"serial equal", "s\r\n41\r\nt\r\n5,\r\n", 41, PollAction::Nothing},
        {"serial equal, new stamp", "x\r\n41\r\nt\r\n5,\r\n", 41, PollAction::Nothing},
        {"serial equal, three lines", "s\r\n41\r\nt\r\n", 41, PollAction::Nothing},
        {"one ahead, line 4 one digit", "s\r\n42\r\nt\r\n5\r\n", 41, PollAction::Nothing},
        {"one ahead, line 4 one digit in blanks", "s\r\n42\r\nt\r\n \t5 \r\n", 41,
         PollAction::Nothing},
        {"one ahead, line 4 empty", "s\r\n42\r\nt\r\n\r\nmore\r\n", 41, PollAction::Nothing},
        {"one ahead, digit and comma", "s\r\n42\r\nt\r\n5,\r\n", 41, PollAction::Merge},
        {"one ahead, two entries", "s\r\n42\r\nt\r\n-5,17\r\n", 41, PollAction::Merge},
        {"two ahead", "s\r\n43\r\nt\r\n5,\r\n", 41, PollAction::Reload},
        {"two ahead, three lines", "s\r\n43\r\nt\r\n", 41, PollAction::Reload},
        {"behind", "s\r\n40\r\nt\r\n5,\r\n", 41, PollAction::Nothing},
        {"new stamp, one ahead", "x\r\n42\r\nt\r\n5,\r\n", 41, PollAction::Reload},
        {"new stamp, behind", "x\r\n40\r\nt\r\n", 41, PollAction::Reload},
        {"stamp differs only in case", "S\r\n42\r\nt\r\n5,\r\n", 41, PollAction::Reload},
        {"first poll after a failed load", "s\r\n7\r\nt\r\n5,\r\n", 0, PollAction::Reload},
        {"largest serial, one ahead", "s\r\n2147483647\r\nt\r\n5,\r\n", kMax - 1,
         PollAction::Merge},
        {"wrapped serial after the largest", "s\r\n-2147483648\r\nt\r\n5,\r\n", kMax,
         PollAction::Nothing},
        {"lowest to largest", "s\r\n2147483647\r\nt\r\n5,\r\n", std::numeric_limits<int>::min(),
         PollAction::Reload},
    };
    // An equal serial does nothing, whatever the stamp. Otherwise a different stamp reloads, even
    // when it differs only in case. With the same stamp, two or more ahead reloads and behind does
    // nothing. One ahead merges only when the trimmed fourth line holds a comma; a lone digit or
    // an empty line does nothing. A feed of two lines does nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(DecidePoll(ReadLines(c.feed), "s", c.serial), c.expected) << c.name;
    }
}

TEST(ChangePollTest, UnreadableFeedsThrow) {
    struct Case {
        const char* name;
        std::string feed;
    } cases[] = {
        {"serial not a number", "s\r\n4x\r\nt\r\n5,\r\n"},
        {"serial with a blank", "s\r\n 42\r\nt\r\n5,\r\n"},
        {"serial too large", "s\r\n99999999999\r\nt\r\n5,\r\n"},
        {"empty serial, fewer than four lines", "s\r\n\r\nt\r\n"},
        {"one ahead without a change line", "s\r\n42\r\nt\r\n"},
    };
    for (const Case& c : cases) {
        // Each feed has the held stamp and the held serial 41. A serial line with a blank, with
        // non-digits or outside int32 throws. So does a serial one ahead with no fourth line.
        EXPECT_THROW(DecidePoll(ReadLines(c.feed), "s", 41), ReadError) << c.name;
    }
}

TEST(ChangePollTest, AdoptingAVersionStoresSerialTimeAndChangeList) {
    Catalogue catalogue;
    catalogue.SetCategories(TextList::from({"a|d|.jpg", "b|e|.jpg"}));
    catalogue.FeedStamp = "s";
    catalogue.FeedSerial[1] = 41;
    // The trailing comma on the change line gives a final empty entry in ChangeList.
    AdoptFeedVersion(catalogue, 1, ReadLines("s\r\n42\r\n2026-01-02 03:04\r\n-5,17,\r\n"));
    EXPECT_EQ(catalogue.FeedSerial[1], 42);
    EXPECT_EQ(catalogue.FeedTime[1], "2026-01-02 03:04");
    EXPECT_EQ(catalogue.ChangeList[1], TextList::from({"-5", "17", ""}));
    EXPECT_EQ(catalogue.FeedSerial[0], 0) << "another category is not touched";
}

TEST(ChangePollTest, TrimTakesBlanksAndControlBytesOnly) {
    // Blanks and control bytes are stripped from the two ends only. High bytes and an inner blank
    // stay.
    EXPECT_EQ(TrimBlanks(" \t\r\x01 5,\x1f "), "5,");
    EXPECT_EQ(TrimBlanks("\xB2\xE2 \xCB\xD9"), "\xB2\xE2 \xCB\xD9");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace
}  // namespace kestrova
