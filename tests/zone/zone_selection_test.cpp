/*
 * Checks the text form of a user's selections. Each category gets one field, fields are separated
 * by "|", and each field lists stems that each end in ",". LoadZoneSelection replaces only the
 * lists whose field holds at least one comma, ignoring empty entries and fields beyond the last
 * category. SaveZoneSelection writes every category into the user's UserSelect key and leaves
 * every other key and section alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TemporaryHome.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"

namespace kestrova {
namespace {

// The copy into plain strings lets EXPECT_EQ compare the lists and print them on failure.
std::vector<std::vector<std::string>> Lists(const std::vector<TextList>& lists) {
    std::vector<std::vector<std::string>> out;
    for (const TextList& list : lists) {
        out.emplace_back();
        for (std::size_t i = 0; i < list.size(); ++i) {
            out.back().emplace_back(list[i]);
        }
    }
    return out;
}

TEST(ZoneSelectionTest, LoadingReplacesOnlyTheListsItsFieldsName) {
    struct Case {
        const char* value;
        std::vector<std::vector<std::string>> lists;
    } cases[] = {
        {"A01,A02,||B07,", {{"A01", "A02"}, {"old"}, {"B07"}}},
        {"A01,,A02,A01,", {{"A01", "A02", "A01"}, {"old"}, {"old"}}},  // duplicates kept
        {"|||X,|Y,", {{"old"}, {"old"}, {"old"}}},                     // past the categories
        {"", {{"old"}, {"old"}, {"old"}}},
        {",", {{}, {"old"}, {"old"}}},  // a field of empty entries empties its list
    };
    for (const Case& c : cases) {
        // Every case starts from three "old" lists, so a replaced list stands out.
        std::vector<TextList> lists(3, TextList::from({"old"}));
        LoadZoneSelection(lists, c.value);
        EXPECT_EQ(Lists(lists), c.lists) << c.value;
    }
}

TEST(ZoneSelectionTest, SavingWritesEveryCategoryWithNMinusOneBarsAndKeepsThePassword) {
    struct Case {
        std::vector<TextList> lists;
        const char* value;
    } cases[] = {
        {{TextList(), TextList::from({"A01", "A02"}), TextList()}, "|A01,A02,|"},
        {{TextList::from({"A01", "A01"})}, "A01,A01,"},
        {{}, ""},
    };
    testing::TemporaryHome home;
    ZoneStore store(home.path() + "/MySelect.ini");
    store.Write("QUILMARET_Ann", "UserPassword", "p");
    store.Write("QUILMARET_Bo", "UserSelect", "B01,");
    // With n categories the value has n - 1 bars, and an empty list gives an empty field. So [],
    // [A01, A02], [] gives "|A01,A02,|", and no categories gives "". Loading back into fresh empty
    // lists restores the originals, duplicates included.
    for (const Case& c : cases) {
        SaveZoneSelection(store, "Ann", c.lists);
        EXPECT_EQ(store.Read("QUILMARET_Ann", "UserSelect"), c.value);
        std::vector<TextList> back(c.lists.size());
        LoadZoneSelection(back, c.value);
        EXPECT_EQ(Lists(back), Lists(c.lists)) << "round trip of " << c.value;
    }
    // Ann's password and Bo's selection are untouched after all three saves.
    EXPECT_EQ(store.Read("QUILMARET_Ann", "UserPassword"), "p");
    EXPECT_EQ(store.Read("QUILMARET_Bo", "UserSelect"), "B01,");
}

}  // namespace
}  // namespace kestrova
