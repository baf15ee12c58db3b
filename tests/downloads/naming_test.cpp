/*
 * Table tests for download naming. They cover how the dialog's request splits a bar-separated name
 * text into stem, title and suffix, and builds the URL, cache name and save path from them. They
 * also cover which file names and folders count as savable or usable. Finally, they check how a
 * queue caption plus settings from the catalogue's current category become a URL and save target.
 * Non-ASCII titles are GBK byte strings held in named constants.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Catalogue.h"
#include "downloads/DownloadRequest.h"
#include "downloads/QueueJob.h"
#include "downloads/SaveTarget.h"
#include "platform/ReadError.h"

namespace kestrova {
namespace {

// The base is used verbatim, triple slash included. The URLs expected below are just base plus
// stem plus suffix, with no normalising.
constexpr const char* kBase = "http://h///pics/";
// 春
const std::string kSpring = "\xB4\xBA";
// 新年 图 (a blank inside the title)
const std::string kNewYearPicture = "\xD0\xC2\xC4\xEA \xCD\xBC";
// 新年图
const std::string kNewYearPictureJoined = "\xD0\xC2\xC4\xEA\xCD\xBC";
// 乗: a GBK character whose second byte is the byte of "\"
const std::string kTrailBackslash = "\x81\x5C";

// For "A1|" + kSpring + "|2010|.jpg", the URL and cache name use the stem ("A1.jpg") in both
// modes. The save name is title plus suffix with chinese set and "A1.jpg" without it. One trailing
// "/" or "\" is dropped before "/" is added. A trailing 0x5C byte that ends a GBK character is
// kept, and a root "/" gives "/A1.jpg".
TEST(DownloadRequestTest, OnShowComputesUrlCacheNameAndSavePath) {
    struct Case {
        const char* name;
        std::string nameText;
        std::string folder;
        bool chinese;
        std::string stem, title, suffix, url, cacheName, savePath;
    } cases[] = {
        {"Chinese name", "A1|" + kSpring + "|2010|.jpg", "/home/u/save", true, "A1", kSpring,
         ".jpg", std::string(kBase) + "A1.jpg", "A1.jpg", "/home/u/save/" + kSpring + ".jpg"},
        {"file stem", "A1|" + kSpring + "|2010|.jpg", "/home/u/save", false, "A1", kSpring, ".jpg",
         std::string(kBase) + "A1.jpg", "A1.jpg", "/home/u/save/A1.jpg"},
        {"trailing backslash", "A1|" + kSpring + "|2010|.jpg", "/home/u/save\\", false, "A1",
         kSpring, ".jpg", std::string(kBase) + "A1.jpg", "A1.jpg", "/home/u/save/A1.jpg"},
        {"trailing slash", "A1|" + kSpring + "|2010|.jpg", "/home/u/save/", false, "A1", kSpring,
         ".jpg", std::string(kBase) + "A1.jpg", "A1.jpg", "/home/u/save/A1.jpg"},
        {"only one separator removed", "A1|" + kSpring + "|2010|.jpg", "/home/u/save\\\\", false,
         "A1", kSpring, ".jpg", std::string(kBase) + "A1.jpg", "A1.jpg", "/home/u/save\\/A1.jpg"},
        {"folder ending in a character with a 0x5C byte", "A1|" + kSpring + "|2010|.jpg",
         "/home/" + kTrailBackslash, false, "A1", kSpring, ".jpg", std::string(kBase) + "A1.jpg",
         "A1.jpg", "/home/" + kTrailBackslash + "/A1.jpg"},
        {"that character then a backslash", "A1|" + kSpring + "|2010|.jpg",
         "/home/" + kTrailBackslash + "\\", false, "A1", kSpring, ".jpg",
         std::string(kBase) + "A1.jpg", "A1.jpg", "/home/" + kTrailBackslash + "/A1.jpg"},
        {"root folder", "A1|" + kSpring + "|2010|.jpg", "/", false, "A1", kSpring, ".jpg",
         std::string(kBase) + "A1.jpg", "A1.jpg", "/A1.jpg"},
        {"blanks and control characters trimmed for the fields",
         " \t\x01"
         "A1|x|2010|.png",
         "/s", false, "A1", "x", ".png", std::string(kBase) + "A1.png", "A1.png", "/s/A1.png"},
        {"suffix taken from the untrimmed text", "A1|x|.jpg ", "/s", false, "A1", "x", "jpg ",
         std::string(kBase) + "A1jpg ", "A1jpg ", "/s/A1jpg "},
        {"the dialog keeps blanks inside the title", "A1|" + kNewYearPicture + "|2010|.jpg", "/s",
         true, "A1", kNewYearPicture, ".jpg", std::string(kBase) + "A1.jpg", "A1.jpg",
         "/s/" + kNewYearPicture + ".jpg"},
        {"a latest-uploads row: stem, title, suffix", "A1|" + kSpring + "|.jpg", "/s", true, "A1",
         kSpring, ".jpg", std::string(kBase) + "A1.jpg", "A1.jpg", "/s/" + kSpring + ".jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownDownload shown = CompleteDownloadRequest(
            PrepareDownload(kBase, c.nameText, c.folder, "2010-01-02 03:04:05", c.chinese));
        EXPECT_EQ(shown.FileStem, c.stem);
        EXPECT_EQ(shown.Title, c.title);
        EXPECT_EQ(shown.nameLabel, c.stem + "  " + c.title);
        EXPECT_EQ(shown.timeLabel, "2010-01-02 03:04:05");
        EXPECT_EQ(shown.suffix, c.suffix);
        EXPECT_EQ(shown.url, c.url);
        EXPECT_EQ(shown.cacheName, c.cacheName);
        EXPECT_EQ(shown.save.PathText(), c.savePath);
    }
}

TEST(DownloadRequestTest, NameTextWithoutTitleIsAMissingField) {
    // A text with no bar-separated fields has no title, and CompleteDownloadRequest throws
    // ReadError.
    EXPECT_THROW(CompleteDownloadRequest(PrepareDownload(kBase, "A1.jpg", "/s", "", false)),
                 ReadError);
}

// A 0x5C byte that is the second byte of a GBK pair is allowed. A 0x81 lead byte followed by "/"
// or ":" forms no pair, so the separator is still refused.
TEST(SaveNameTest, OnlyNamesThatStayInTheirFolderAreSavable) {
    struct Case {
        const char* name;
        std::string fileName;
        bool savable;
    } cases[] = {
        {"plain", "A1.jpg", true},
        {"Chinese", kSpring + ".jpg", true},
        {"three dots", "...jpg", true},
        {"0x5C as a second byte is no separator", kTrailBackslash + ".jpg", true},
        {"empty", "", false},
        {"dot", ".", false},
        {"dot dot", "..", false},
        {"slash", "a/b.jpg", false},
        {"climbing out", "../../.bashrc", false},
        {"backslash", "a\\b.jpg", false},
        {"colon", "c:b.jpg", false},
        {"control character", "a\nb.jpg", false},
        {"broken pair hiding a slash", "\x81/etc.jpg", false},
        {"broken pair hiding a colon", "\x81:x.jpg", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSavableName(c.fileName), c.savable) << c.name;
    }
}

// Only absolute folders are usable. MakeSaveTarget keeps "/" usable, but a lone backslash gives an
// unusable folder.
TEST(SaveNameTest, OnlyAbsoluteFoldersAreUsable) {
    EXPECT_TRUE(IsUsableFolder("/home/u"));
    EXPECT_TRUE(IsUsableFolder(MakeSaveTarget("/", "a").folder));
    EXPECT_FALSE(IsUsableFolder(""));
    EXPECT_FALSE(IsUsableFolder("save"));
    EXPECT_FALSE(IsUsableFolder(MakeSaveTarget("\\", "a").folder));
}

// The settings are base, category directory, suffix, save folder and the chinese flag. The URL is
// always base + directory + "/" + stem + suffix, even for "../x". With chinese set, the save name
// is stem + title with every blank removed + suffix, otherwise stem + suffix. Whether the name is
// savable is judged separately on target.name.
TEST(QueueNamingTest, EntryCaptionGivesUrlAndSavedName) {
    const QueueJobSettings settings{"http://h///", "pics", ".jpg", "/s/", false};
    struct Case {
        const char* name;
        std::string caption;
        bool chinese;
        std::string url, savePath;
        bool savable;
    } cases[] = {
        {"file stem", "A1  " + kNewYearPicture, false, "http://h///pics/A1.jpg", "/s/A1.jpg", true},
        {"Chinese name drops every blank", "A1  " + kNewYearPicture, true, "http://h///pics/A1.jpg",
         "/s/A1" + kNewYearPictureJoined + ".jpg", true},
        {"title with a slash, file stem", "A1  a/b", false, "http://h///pics/A1.jpg", "/s/A1.jpg",
         true},
        {"title with a slash, Chinese name", "A1  a/b", true, "http://h///pics/A1.jpg",
         "/s/A1a/b.jpg", false},
        {"stem climbing out", "../x  t", false, "http://h///pics/../x.jpg", "/s/../x.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueueJobSettings s = settings;
        s.chineseName = c.chinese;
        const QueuedDownload job = PlanQueuedDownload(c.caption, s);
        EXPECT_EQ(job.caption, c.caption);
        EXPECT_EQ(job.url, c.url);
        EXPECT_EQ(job.target.PathText(), c.savePath);
        EXPECT_EQ(IsSavableName(job.target.name), c.savable);
    }
}

TEST(QueueNamingTest, SettingsComeFromTheCurrentCategory) {
    Catalogue catalogue;
    catalogue.SetCategories(TextList::from({"a|pics|.jpg", "b|docs|.png"}));
    catalogue.CategoryDir = {"pics", "docs"};
    catalogue.CategoryExt = {".jpg", ".png"};
    catalogue.CurrentCategory = 1;
    // Directory and suffix come from the entry at CurrentCategory, here index 1, giving docs and
    // ".png". The save folder is kept as given.
    const QueueJobSettings s = ReadQueueJobSettings(catalogue, "http://h///", "/s", true);
    EXPECT_EQ(s.categoryDir, "docs");
    EXPECT_EQ(s.categoryExt, ".png");
    EXPECT_EQ(s.saveFolder, "/s");
    EXPECT_TRUE(s.chineseName);

    // Only two categories exist, so index 2 is out of range and ReadQueueJobSettings throws
    // ReadError.
    catalogue.CurrentCategory = 2;
    EXPECT_THROW(ReadQueueJobSettings(catalogue, "http://h///", "/s", true), ReadError);
}

}  // namespace
}  // namespace kestrova
