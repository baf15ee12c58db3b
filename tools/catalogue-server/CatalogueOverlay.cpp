/*
 * Keeps edited copies of each category's page and change-feed documents in memory and never writes
 * the files under the root. Publish reads the current copy of both documents: the edited one if
 * there is one, else the file. It rewrites one picture record's upload time and the page's
 * recent-cell list, advances the feed's serial and change list, and stores both results with one
 * timestamp, all under one lock. Document and ChangedDocument then return those copies by path.
 * The free functions at the end pick the category and kind for each demo tick and format the local
 * time the documents use.
 */
#include "tools/catalogue-server/CatalogueOverlay.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

namespace kestrova {
namespace {

// Keeps empty pieces and always returns at least one: "a,,b" gives "a", "", "b", and "" gives one
// empty string. On the last piece end is npos, so end - start is huge, but substr clamps the count
// to the rest of the text.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// An empty line holds no entries rather than one empty entry.
std::vector<std::string> SplitEntries(std::string_view line) {
    return line.empty() ? std::vector<std::string>{} : Split(line, ',');
}

// Reverses Split for any list Split can produce: Join(Split(s, c), c) gives s back. An empty list
// gives an empty string.
std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            joined.push_back(separator);
        }
        joined += parts[i];
    }
    return joined;
}

// Lines end in CR LF in the catalogue; a bare LF is accepted so hand-edited files still work.
std::vector<std::string> SplitLines(std::string_view document) {
    // A document that ends in a line break yields a trailing empty piece, which is dropped so it
    // does not count as a line. An empty document gives no lines.
    std::vector<std::string> lines = Split(document, '\n');
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
    return lines;
}

// Every line, the last one included, gets CR LF. So for lines without CR or LF,
// SplitLines(JoinLines(x)) gives x back.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string document;
    for (const std::string& line : lines) {
        document += line;
        document += "\r\n";
    }
    return document;
}

// Accepts only text that from_chars consumes completely. "12" gives 12, while "12a", "", "+1", "
// 1" and out-of-range values give nullopt.
template <typename Number>
std::optional<Number> ParseDecimal(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Binary mode, so CR bytes and GBK text come through unchanged. The result is nullopt only when
// the file cannot be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// These paths are relative to the root and have the same normalized form as the keys of documents_
// and the paths the server looks up.
std::string PagePath(int category) {
    return "qv/Page" + std::to_string(category) + ".dat";
}
std::string FeedPath(int category) {
    return "qv/Changer" + std::to_string(category) + ".dat";
}

// A picture record of the page's first line: "<cell>\t<FileStem>|<Title>|<UploadTime>".
struct PictureRecord {
    std::size_t position;  // in the record list
    int cell;
    // fields[2] is the UploadTime, and "-1" there marks a cell without a picture.
    std::vector<std::string> fields;
};

// Keeps only records whose text before the first tab is a whole integer and whose rest splits into
// at least three '|' fields. For example, "7\ta|b|c" gives cell 7, while "x\ta|b|c" and "7\ta|b"
// are skipped. position lets Publish write the edited record back into the same slot.
std::vector<PictureRecord> PictureRecords(const std::vector<std::string>& records) {
    std::vector<PictureRecord> pictures;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string_view record = records[i];
        const std::size_t tab = record.find('\t');
        if (tab == std::string_view::npos) {
            continue;
        }
        const std::optional<int> cell = ParseDecimal<int>(record.substr(0, tab));
        std::vector<std::string> fields = Split(record.substr(tab + 1), '|');
        if (!cell || fields.size() < 3) {
            continue;  // a caption cell, or a broken record
        }
        pictures.push_back({i, *cell, std::move(fields)});
    }
    return pictures;
}

}  // namespace

CatalogueOverlay::CatalogueOverlay(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::string> CatalogueOverlay::Document(const std::string& path) const {
    std::optional<Changed> changed = ChangedDocument(path);
    if (!changed) {
        return std::nullopt;
    }
    return std::move(changed->bytes);
}

// Returns a copy made under the lock, so the caller's bytes stay valid when a later Publish
// replaces the entry.
std::optional<CatalogueOverlay::Changed> CatalogueOverlay::ChangedDocument(
    const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = documents_.find(path);
    if (found == documents_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Takes no lock, so the caller must already hold mutex_, as Publish does. A path that was never
// published falls back to the file under the root.
std::optional<std::string> CatalogueOverlay::CurrentDocument(const std::string& path) const {
    const auto found = documents_.find(path);
    if (found != documents_.end()) {
        return found->second.bytes;
    }
    return ReadFile(root_ / path);
}

std::optional<Arrival> CatalogueOverlay::Publish(int category, std::string_view time,
                                                 PublishKind kind) {
    // The whole read-modify-write of both documents happens under one lock, so two publications in
    // one category cannot interleave and lose an edit.
    std::lock_guard lock(mutex_);
    std::optional<std::string> page = CurrentDocument(PagePath(category));
    std::optional<std::string> feed = CurrentDocument(FeedPath(category));
    if (!page || !feed) {
        return std::nullopt;
    }

    std::vector<std::string> pageLines = SplitLines(*page);
    // Pads the page to two lines, so the records line [0] and the recent-cells line [1] exist even
    // for an empty or one-line page.
    pageLines.resize(std::max<std::size_t>(pageLines.size(), 2));
    std::vector<std::string> records = SplitEntries(pageLines[0]);
    std::vector<PictureRecord> pictures = PictureRecords(records);
    // With no usable picture record, nothing is changed and nothing is stored.
    if (pictures.empty()) {
        return std::nullopt;
    }

    const bool removal = kind == PublishKind::Removal;
    // A removal skips the search for an unfilled cell and always takes its turn. Other kinds first
    // take the first record whose UploadTime is "-1".
    auto chosen = removal
                      ? pictures.end()
                      : std::find_if(pictures.begin(), pictures.end(),
                                     [](const PictureRecord& p) { return p.fields[2] == "-1"; });
    if (chosen == pictures.end()) {
        // Round-robin fallback with one counter per category, starting at 0 and kept across calls.
        // With 3 pictures, turns 0, 1, 2, 3 choose pictures 0, 1, 2, 0. If the picture count
        // changes, the modulo shifts the sequence.
        std::size_t& turn = nextInTurn_[category];
        chosen = pictures.begin() + static_cast<std::ptrdiff_t>(turn % pictures.size());
        ++turn;
    }
    chosen->fields[2] = removal ? std::string("-1") : std::string(time);
    // The record is rebuilt from the parsed cell, so a cell written "07" is written back as "7".
    records[chosen->position] = std::to_string(chosen->cell) + '\t' + Join(chosen->fields, '|');

    std::vector<std::string> recent = SplitEntries(pageLines[1]);
    if (!removal) {
        // A cell that comes back moves to the newest end instead of standing in the list twice.
        const std::string cell = std::to_string(chosen->cell);
        recent.erase(std::remove(recent.begin(), recent.end(), cell), recent.end());
        recent.push_back(cell);
    }
    // Trims from the front so that the newest kRecentLimit cells remain; 61 entries lose their
    // first one. A removal adds nothing but is still trimmed.
    if (recent.size() > kRecentLimit) {
        recent.erase(recent.begin(),
                     recent.begin() + static_cast<std::ptrdiff_t>(recent.size() - kRecentLimit));
    }
    pageLines[0] = Join(records, ',');
    pageLines[1] = Join(recent, ',');

    std::vector<std::string> feedLines = SplitLines(*feed);
    // Pads the feed to four lines: stamp, serial, time and change list.
    feedLines.resize(std::max<std::size_t>(feedLines.size(), 4));
    const std::int64_t step = kind == PublishKind::SerialJump ? 2 : 1;
    // A missing or non-numeric serial counts as 0, so the first publication writes 1, or 2 for a
    // serial jump.
    const std::int64_t serial = ParseDecimal<std::int64_t>(feedLines[1]).value_or(0) + step;
    if (kind == PublishKind::NewStamp) {
        feedLines[0] = "stamp-" + std::string(time);
    }
    feedLines[1] = std::to_string(serial);
    feedLines[2] = std::string(time);
    // The change list ends with a comma, as the catalogue's publisher writes it: a client
    // passes over a change list of fewer than two bytes, which a lone digit would be.
    feedLines[3] = removal ? "-" : "";
    feedLines[3].append(std::to_string(chosen->cell)).append(",");

    // Both documents get the same modification time, which the server reports as their
    // Last-Modified.
    const std::time_t now = std::time(nullptr);
    documents_[PagePath(category)] = {JoinLines(pageLines), now};
    documents_[FeedPath(category)] = {JoinLines(feedLines), now};
    return Arrival{category, chosen->cell, serial, std::string(time)};
}

// Counts the comma-separated entries on the configuration's first line. It reads the file from
// disk on every call and does not consult the overlay; an empty first line gives 0.
int CatalogueOverlay::CategoryCount() const {
    const std::optional<std::string> config = ReadFile(root_ / "qv/config.xml");
    if (!config) {
        return 0;
    }
    const std::vector<std::string> lines = SplitLines(*config);
    if (lines.empty()) {
        return 0;
    }
    return static_cast<int>(SplitEntries(lines[0]).size());
}

// Ticks 2, 5, 8 and so on go to the other categories in turn. With 3 categories, tick 2 gives 1 +
// 0 % 2 = 1, tick 5 gives 1 + 1 % 2 = 2, and tick 8 gives 1. With one category or none, the result
// is 0.
int DemoCategoryForTick(std::int64_t tick, int categoryCount) {
    if (categoryCount <= 1 || tick % 3 != 2) {
        return 0;
    }
    return 1 + static_cast<int>((tick / 3) % (categoryCount - 1));
}

// In each run of 12 ticks there is one removal (4), one serial jump (7), one new stamp (11) and
// nine arrivals.
PublishKind SimulatedKindForTick(std::int64_t tick) {
    switch (tick % 12) {
        case 4:
            return PublishKind::Removal;
        case 7:
            return PublishKind::SerialJump;
        case 11:
            return PublishKind::NewStamp;
        default:
            return PublishKind::Arrival;
    }
}

std::string CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX re-entrant form. The 32-byte buffer holds the 19-character result.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace kestrova
