// Keeps the sample catalogue under sample/ consistent: every document in its format, the
// recent lists and change feeds naming real picture cells, and a picture for every picture
// cell.

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ServerTestSupport.h"
#include "tools/catalogue-server/CatalogueServer.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// The sample catalogue's root, from the KESTROVA_SAMPLE_DIR macro.
const fs::path kSample = KESTROVA_SAMPLE_DIR;

using testing::Split;

// The document's lines; fails the test if any line does not end in CR LF.
std::vector<std::string> Lines(const fs::path& path) {
    const std::string document = testing::ReadFileBytes(path);
    EXPECT_FALSE(document.empty()) << path;
    // A document ending in LF is expected to split into a trailing empty element, which is checked
    // and then dropped.
    std::vector<std::string> lines = Split(document, '\n');
    EXPECT_TRUE(lines.back().empty()) << path << ": last line without an end";
    lines.pop_back();
    for (std::string& line : lines) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << path << ": bare LF";
        // The guard keeps an empty line, already reported, from being popped.
        if (!line.empty())
            line.pop_back();
    }
    return lines;
}

struct Category {
    std::string directory;
    std::string suffix;
};

// Reads the first configuration line as comma-separated three-field entries, keeping the middle
// and last fields; "a|b|.jpg" gives {"b", ".jpg"}. Malformed entries are reported and skipped.
std::vector<Category> Categories() {
    const std::vector<std::string> lines = Lines(kSample / "qv/config.xml");
    EXPECT_EQ(lines.size(), 2u);
    std::vector<Category> categories;
    for (const std::string& entry : Split(lines.at(0), ',')) {
        const std::vector<std::string> fields = Split(entry, '|');
        EXPECT_EQ(fields.size(), 3u) << entry;
        if (fields.size() == 3)
            categories.push_back({fields[1], fields[2]});
    }
    return categories;
}

TEST(SampleCatalogue, ConfigurationNamesFiveCategoriesAndTheClientVersion) {
    const std::vector<Category> categories = Categories();
    ASSERT_EQ(categories.size(), 5u);
    std::set<std::string> suffixes;
    for (const Category& category : categories) {
        EXPECT_TRUE(std::regex_match(category.directory, std::regex("[a-z]+")));
        suffixes.insert(category.suffix);
    }
    // The set shows both suffixes are used and no others.
    EXPECT_EQ(suffixes, (std::set<std::string>{".jpg", ".png"}));

    const std::vector<std::string> settings = Split(Lines(kSample / "qv/config.xml").at(1), '|');
    ASSERT_EQ(settings.size(), 4u);
    EXPECT_EQ(settings[0], "1.7.2.0");
    EXPECT_EQ(settings[1].rfind("http://", 0), 0u);
    EXPECT_FALSE(settings[2].empty());
    EXPECT_FALSE(settings[3].empty());
}

TEST(SampleCatalogue, PagesFeedsAndPicturesAgree) {
    // Accepts -1 (no picture yet) or a time to the minute.
    const std::regex uploadTime(R"(-1|\d{4}-\d\d-\d\d \d\d:\d\d)");
    const std::vector<Category> categories = Categories();
    // At least one recent list across all the categories must contain an empty entry.
    bool someRecentListHasAnEmptyEntry = false;
    for (std::size_t index = 0; index < categories.size(); ++index) {
        SCOPED_TRACE("category " + std::to_string(index));
        const std::string n = std::to_string(index);
        const std::vector<std::string> page = Lines(kSample / ("qv/Page" + n + ".dat"));
        ASSERT_EQ(page.size(), 2u);

        const std::vector<std::string> records = Split(page[0], ',');
        EXPECT_GE(records.size(), 20u);
        EXPECT_LE(records.size(), 60u);
        // Keyed by the record's number text, so recent entries and feed changes can be looked up
        // directly.
        std::map<std::string, std::string> timeOfCell;  // picture cells only
        std::set<std::string> stems;
        int captions = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::vector<std::string> halves = Split(records[i], '\t');
            ASSERT_EQ(halves.size(), 2u) << records[i];
            EXPECT_EQ(halves[0], std::to_string(i));
            const std::vector<std::string> fields = Split(halves[1], '|');
            // A record with one field is a caption: it is counted and skipped.
            if (fields.size() == 1) {
                ++captions;
                continue;
            }
            ASSERT_EQ(fields.size(), 3u) << records[i];
            EXPECT_TRUE(std::regex_match(fields[0], std::regex("[A-Z][0-9]+")));
            EXPECT_TRUE(std::regex_match(fields[2], uploadTime)) << fields[2];
            timeOfCell[halves[0]] = fields[2];
            stems.insert(fields[0]);
        }
        EXPECT_GE(captions, 2);
        // Each page must keep at least one picture cell with time -1, so publishing has a cell to
        // fill.
        EXPECT_TRUE(std::count_if(timeOfCell.begin(), timeOfCell.end(),
                                  [](const auto& cell) { return cell.second == "-1"; }) > 0);

        int recentCells = 0;
        for (const std::string& entry : Split(page[1], ',')) {
            if (entry.empty()) {
                someRecentListHasAnEmptyEntry = true;
                continue;
            }
            ++recentCells;
            ASSERT_TRUE(timeOfCell.count(entry)) << "recent entry " << entry;
            // Recent entries must name picture cells that already have a time.
            EXPECT_NE(timeOfCell[entry], "-1") << "recent entry " << entry;
        }
        EXPECT_GE(recentCells, 5);
        EXPECT_LE(recentCells, 15);

        const std::vector<std::string> feed = Lines(kSample / ("qv/Changer" + n + ".dat"));
        ASSERT_EQ(feed.size(), 4u);
        EXPECT_TRUE(std::regex_match(feed[1], std::regex("[0-9]+")));
        for (const std::string& change : Split(feed[3], ',')) {
            // A change "-3" means cell 3 was removed, so its time must be -1; a change without "-"
            // needs a real time.
            const bool removed = change.starts_with("-");
            const std::string cell = removed ? change.substr(1) : change;
            ASSERT_TRUE(timeOfCell.count(cell)) << "change " << change;
            EXPECT_EQ(timeOfCell[cell] == "-1", removed) << "change " << change;
        }

        // Every file in the category's folder must carry the category's suffix, belong to a
        // picture cell's stem, and be under 20000 bytes.
        for (const fs::directory_entry& file :
             fs::directory_iterator(kSample / categories[index].directory)) {
            EXPECT_EQ(file.path().extension(), categories[index].suffix) << file.path();
            EXPECT_TRUE(stems.count(file.path().stem().string())) << file.path();
            EXPECT_LT(file.file_size(), 20000u) << file.path();
        }
    }
    EXPECT_TRUE(someRecentListHasAnEmptyEntry);
}

// The picture cells of a category page: FileStem and UploadTime of each record with fields.
std::vector<std::pair<std::string, std::string>> PictureCells(std::size_t index) {
    const std::vector<std::string> page =
        Lines(kSample / ("qv/Page" + std::to_string(index) + ".dat"));
    std::vector<std::pair<std::string, std::string>> cells;
    for (const std::string& record : Split(page.at(0), ',')) {
        // Takes the part after the tab; caption records give a single field and are skipped.
        const std::vector<std::string> fields = Split(Split(record, '\t').back(), '|');
        if (fields.size() == 3) {
            cells.emplace_back(fields[0], fields[2]);
        }
    }
    return cells;
}

// A click on any cell with an upload time downloads its picture, and so does a click on a cell
// the demo's publishing has just given a time: every picture cell has its file, and the server
// hands it out as it is.
TEST(SampleCatalogue, EveryPictureCellHasItsPictureAndTheServerServesIt) {
    CatalogueServer server(kSample.string());
    const std::uint16_t port = server.Start();
    const std::vector<Category> categories = Categories();
    ASSERT_FALSE(categories.empty());
    for (std::size_t index = 0; index < categories.size(); ++index) {
        const Category& category = categories[index];
        const std::vector<std::pair<std::string, std::string>> cells = PictureCells(index);
        EXPECT_GE(cells.size(), 20u) << category.directory;
        for (const auto& [stem, time] : cells) {
            // The same file path the client asks for after its "///" prefix.
            const std::string path = category.directory + "/" + stem + category.suffix;
            SCOPED_TRACE(path + (time == "-1" ? " (no picture yet)" : " (uploaded " + time + ")"));
            // A missing file is reported, and its request is skipped.
            if (!fs::is_regular_file(kSample / path)) {
                ADD_FAILURE() << "no picture file";
                continue;
            }
            const testing::RawReply reply = testing::Request(port, "GET", "///" + path);
            EXPECT_EQ(reply.status, 200);
            // The content type follows the category's suffix.
            EXPECT_EQ(reply.Header("content-type"),
                      category.suffix == ".png" ? "image/png" : "image/jpeg");
            EXPECT_EQ(reply.body, testing::ReadFileBytes(kSample / path));
        }
    }
}

TEST(SampleCatalogue, WebPagesAndSpeedTestFileArePresent) {
    for (const char* page : {"counter.htm", "rd1.htm", "rd2.htm", "rd3.htm", "rd4.htm"}) {
        // Called for the CR LF checks Lines makes; the page text itself is read below.
        const std::vector<std::string> lines = Lines(kSample / "qv" / page);
        const std::string text = testing::ReadFileBytes(kSample / "qv" / page);
        EXPECT_NE(text.find("<meta charset=\"gbk\">"), std::string::npos) << page;
    }
    // rd1 is the home page: GBK "图库首页" in its title.
    EXPECT_NE(testing::ReadFileBytes(kSample / "qv/rd1.htm")
                  .find("<title>\xCD\xBC\xBF\xE2\xCA\xD7\xD2\xB3</title>"),
              std::string::npos);
    const auto speedTestBytes = fs::file_size(kSample / "qv/tsspeed.dat");
    // The speed-test file must be between 150 and 250 KiB.
    EXPECT_GE(speedTestBytes, 150u * 1024);
    EXPECT_LE(speedTestBytes, 250u * 1024);
}

}  // namespace
}  // namespace kestrova
