#include "bench/catalogue_generator.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::bench {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// GBK bytes, written as escapes so the source stays ASCII. None of these characters has "|"
// (0x7C) as its trail byte, which GBK would allow and which would cut a record's fields.
struct CategoryName {
    std::string_view name;  // GBK
    std::string_view dir;
};
constexpr std::array<CategoryName, 5> kCategoryNames = {{
    {"\xBD\xA8\xD6\xFE\xCD\xBC", "jianzhu"},  // 建筑图
    {"\xBB\xFA\xD0\xB5\xCD\xBC", "jixie"},    // 机械图
    {"\xB5\xE7\xC6\xF8\xCD\xBC", "dianqi"},   // 电气图
    {"\xD4\xB0\xC1\xD6\xCD\xBC", "yuanlin"},  // 园林图
    {"\xCA\xD2\xC4\xDA\xCD\xBC", "shinei"},   // 室内图
}};

// Three-character heads of a title: 住宅楼 办公楼 平面图 立面图 剖面图.
constexpr std::array<std::string_view, 5> kTitleHeads = {
    "\xD7\xA1\xD5\xAC\xC2\xA5", "\xB0\xEC\xB9\xAB\xC2\xA5", "\xC6\xBD\xC3\xE6\xCD\xBC",
    "\xC1\xA2\xC3\xE6\xCD\xBC", "\xC6\xCA\xC3\xE6\xCD\xBC"};

// Single characters for the rest of a title: 门 窗 楼 梯 墙 柱 梁 板 基 础 屋 面 山 水 花 鸟.
constexpr std::array<std::string_view, 16> kTitleChars = {
    "\xC3\xC5", "\xB4\xB0", "\xC2\xA5", "\xCC\xDD", "\xC7\xBD", "\xD6\xF9", "\xC1\xBA", "\xB0\xE5",
    "\xBB\xF9", "\xB4\xA1", "\xCE\xDD", "\xC3\xE6", "\xC9\xBD", "\xCB\xAE", "\xBB\xA8", "\xC4\xF1"};

constexpr std::string_view kCaptionHead = "\xB5\xDA";                  // 第
constexpr std::string_view kCaptionTail = "\xD7\xE9\xC0\xB8\xC4\xBF";  // 组栏目

// A small fixed generator (xorshift32): std::mt19937 would do, but its distributions are not
// specified bit for bit across standard libraries, and the documents must be the same
// everywhere.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }

  private:
    std::uint32_t state_;
};

// "YYYY-MM-DD HH:MM", minutes after 2020-01-01 00:00.
std::string UploadTime(std::uint32_t minutes) {
    using namespace std::chrono;
    const sys_days day = sys_days(year(2020) / January / 1) + days(minutes / (24 * 60));
    const year_month_day date(day);
    const unsigned inDay = minutes % (24 * 60);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  inDay / 60, inDay % 60);
    return text;
}

void AppendTitle(std::string& out, Random& random) {
    out += kTitleHeads[random.Below(kTitleHeads.size())];
    for (int c = 0; c < 5; ++c) {
        out += kTitleChars[random.Below(kTitleChars.size())];
    }
}

// Cells 0, 1, .. of every block of `block` cells are captions, one to three of them by turns,
// so captions stand where real catalogues put their section headings.
bool IsCaptionCell(int cell, int block) {
    if (block <= 0) {
        return false;
    }
    const int run = 1 + (cell / block) % 3;
    return cell % block < run;
}

std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += std::to_string(numbers[i]);
    }
    return out;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

std::string MakeConfiguration(const CatalogueShape& shape) {
    std::string out;
    for (int n = 0; n < shape.categories; ++n) {
        const CategoryName& name =
            kCategoryNames[static_cast<std::size_t>(n) % kCategoryNames.size()];
        if (n > 0) {
            out += ',';
        }
        out += name.name;
        // Names repeat past the table; a number keeps every category's folder apart.
        if (static_cast<std::size_t>(n) >= kCategoryNames.size()) {
            out += std::to_string(n);
        }
        out += '|';
        out += name.dir;
        out += std::to_string(n);
        out += "|.jpg";
    }
    out += kCrLf;
    out += shape.version;
    out += "|http://x/setup.exe|";
    out += "\xCD\xBC\xBF\xE2";  // 图库, the tip
    out += '|';
    out += "\xB7\xE7\xBE\xB0";  // 风景, the announcement
    out += kCrLf;
    return out;
}

CategoryDocuments MakeCategoryDocuments(const CatalogueShape& shape, int category, int cells,
                                        int recent) {
    Random random(shape.seed + static_cast<std::uint32_t>(category) * 7919u);
    CategoryDocuments docs;
    std::vector<int> uploaded;  // picture cells with a real time: the recent list's candidates
    docs.page.reserve(static_cast<std::size_t>(cells) * 48 + static_cast<std::size_t>(recent) * 7);

    for (int i = 0; i < cells; ++i) {
        if (i > 0) {
            docs.page += ',';
        }
        docs.page += std::to_string(i);
        docs.page += '\t';
        if (IsCaptionCell(i, shape.captionBlock)) {
            docs.page += kCaptionHead;
            docs.page += std::to_string(i / (shape.captionBlock > 0 ? shape.captionBlock : 1));
            docs.page += kCaptionTail;
            ++docs.captionCells;
            continue;
        }
        docs.page += 'A';
        docs.page += std::to_string(i);
        docs.page += '|';
        AppendTitle(docs.page, random);
        docs.page += '|';
        if (shape.noPictureEvery > 0 &&
            random.Below(static_cast<std::uint32_t>(shape.noPictureEvery)) == 0) {
            docs.page += "-1";
            ++docs.noPictureCells;
        } else {
            // Times grow with the cell number but jitter by hours, so sorting by time has
            // real work to do.
            docs.page += UploadTime(static_cast<std::uint32_t>(i) * 5 + random.Below(600));
            uploaded.push_back(i);
        }
        ++docs.pictureCells;
    }
    docs.page += kCrLf;

    if (recent > static_cast<int>(uploaded.size())) {
        throw std::invalid_argument("more recent entries than uploaded picture cells");
    }
    // Distinct picks spread over the whole category (a partial Fisher-Yates shuffle).
    std::vector<int> picks;
    picks.reserve(static_cast<std::size_t>(recent));
    for (int k = 0; k < recent; ++k) {
        const std::size_t left = uploaded.size() - static_cast<std::size_t>(k);
        const std::size_t j =
            static_cast<std::size_t>(k) + random.Below(static_cast<std::uint32_t>(left));
        std::swap(uploaded[static_cast<std::size_t>(k)], uploaded[j]);
        picks.push_back(uploaded[static_cast<std::size_t>(k)]);
    }
    docs.page += JoinNumbers(picks);
    docs.page += kCrLf;

    const std::size_t changeCount =
        std::min(picks.size(), static_cast<std::size_t>(shape.changes > 0 ? shape.changes : 0));
    const std::vector<int> changes(picks.begin(),
                                   picks.begin() + static_cast<std::ptrdiff_t>(changeCount));
    docs.feed = "20261215183000";
    docs.feed += kCrLf;
    docs.feed += std::to_string(1000 + category);
    docs.feed += kCrLf;
    docs.feed += "2026-12-15 18:30:00";
    docs.feed += kCrLf;
    docs.feed += JoinNumbers(changes);
    docs.feed += kCrLf;
    return docs;
}

GeneratedCatalogue WriteLargeCatalogue(const std::filesystem::path& root,
                                       const CatalogueShape& shape) {
    if (shape.bigCategory < 0 || shape.bigCategory >= shape.categories) {
        throw std::invalid_argument("the big category is not one of the configuration's");
    }
    // Every document is made before the first is written, so a shape that cannot be satisfied
    // leaves the folder as it was.
    std::vector<CategoryDocuments> categories;
    for (int n = 0; n < shape.categories; ++n) {
        const bool big = n == shape.bigCategory;
        categories.push_back(MakeCategoryDocuments(shape, n, big ? shape.cells : shape.smallCells,
                                                   big ? shape.recent : shape.smallRecent));
    }

    const std::filesystem::path qv = root / "qv";
    std::filesystem::create_directories(qv);
    WriteFile(qv / "config.xml", MakeConfiguration(shape));
    for (int n = 0; n < shape.categories; ++n) {
        const CategoryDocuments& docs = categories[static_cast<std::size_t>(n)];
        WriteFile(qv / ("Page" + std::to_string(n) + ".dat"), docs.page);
        WriteFile(qv / ("Changer" + std::to_string(n) + ".dat"), docs.feed);
    }

    const CategoryDocuments& big = categories[static_cast<std::size_t>(shape.bigCategory)];
    GeneratedCatalogue written;
    written.root = root;
    written.pageBytes = big.page.size();
    written.feedBytes = big.feed.size();
    written.cells = shape.cells;
    written.recent = shape.recent;
    written.pictureCells = big.pictureCells;
    written.captionCells = big.captionCells;
    written.noPictureCells = big.noPictureCells;
    return written;
}

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a folder like " + pattern);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kestrova::bench
