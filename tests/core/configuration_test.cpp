/*
 * Checks ApplyConfiguration, which reads the first line as comma-separated category entries and
 * the second as version, address, tip and announcement fields split by bars. The catalogue's zone
 * and cell lists are sized to the category count. UpgradeOffered compares the version read with
 * the running one, and IsWebAddress decides which addresses may be opened.
 */
#include <gtest/gtest.h>

#include "core/Configuration.h"
#include "platform/ReadError.h"
#include "platform/TextRecords.h"

namespace kestrova {
namespace {

TEST(ConfigurationTest, FirstLineNamesTheCategoriesSecondGivesTheTexts) {
    struct Case {
        const char* document;
        std::size_t categories;
        bool offered;
    } cases[] = {
        {"a|d1|.jpg,b|d2|.png\r\n1.7.2.0|http://x|t|a\r\n", 2, false},
        {"a|d1|.jpg\r\n1.7.1.0|http://x|t|a\r\n", 1, true},   // an older version asks too
        {"a|d1|.jpg\r\n1.7.2.0 |http://x|t|a\r\n", 1, true},  // a trailing blank differs
        {"\r\n1.7.2.0|http://x|t|a\r\n", 1, false},           // an empty line: one category
    };
    // An upgrade is offered whenever the version text differs from the running one byte for byte,
    // so an older version or a trailing blank asks too.
    for (const Case& c : cases) {
        Catalogue catalogue;
        const ConfigurationTexts config = ApplyConfiguration(catalogue, ReadLines(c.document));
        EXPECT_EQ(catalogue.CategoryCount(), c.categories) << c.document;
        EXPECT_EQ(catalogue.ZoneList.size(), c.categories);
        EXPECT_EQ(catalogue.CellList.size(), c.categories);
        EXPECT_EQ(config.tip, "t");
        EXPECT_EQ(config.announcement, "a");
        EXPECT_EQ(UpgradeOffered(config, "1.7.2.0"), c.offered) << c.document;
    }
}

TEST(ConfigurationTest, AShortDocumentFailsAfterTheCategoriesAreSet) {
    for (const char* document : {"a|b|c\r\n", "a|b|c\r\n1.7.2.0|addr|tip\r\n", ""}) {
        Catalogue catalogue;
        EXPECT_THROW(ApplyConfiguration(catalogue, ReadLines(document)), ReadError) << document;
    }
    // The categories are applied before the missing second line is found, so they stay set after
    // the read fails.
    Catalogue catalogue;
    EXPECT_THROW(ApplyConfiguration(catalogue, ReadLines("a|b|c,d|e|f\r\n")), ReadError);
    EXPECT_EQ(catalogue.CategoryCount(), 2u);
}

TEST(ConfigurationTest, OnlyWebAddressesMayBeOpened) {
    for (const char* good : {"http://example.net/setup.exe", "HTTPS://example.net/x"}) {
        EXPECT_TRUE(IsWebAddress(good)) << good;
    }
    // Only http or https, in any case, followed by a host with no blank or line break, passes.
    // Other schemes, bare paths and empty text fail.
    for (const char* bad : {"C:\\setup.exe", "file:///etc/passwd", "/usr/bin/xterm", "http://",
                            "javascript:alert(1)", "http://a b", "http://x\n--flag", ""}) {
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
    }
}

}  // namespace
}  // namespace kestrova
