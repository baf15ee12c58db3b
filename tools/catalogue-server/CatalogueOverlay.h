#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// One picture published by the server: the cell that got it, the feed's new serial and the
// time written into both documents.
struct Arrival {
    int category = 0;
    int cell = 0;
    std::int64_t serial = 0;
    std::string time;
};

// What one publication does to a category, so a demo shows both the merge and the reload.
enum class PublishKind {
    Arrival,     // a cell gets a (new) picture; the serial rises by one
    Removal,     // a cell loses its picture ("-1"); the change list names it with a minus
    SerialJump,  // an arrival whose serial rises by two, which the client cannot follow
    NewStamp,    // an arrival under a new stamp, which the client cannot follow either
};

// The category page and change feed documents as the server has changed them since it
// started. The files under the root are never written: the first arrival of a category loads
// its two documents into memory, and from then on the server answers those paths from here.
//
// All texts are handled as bytes, so the GBK titles and captions pass through untouched.
// A changed document remembers when it changed, which the server gives as its Last-Modified.
class CatalogueOverlay {
  public:
    // The page keeps at most this many recent cells; older ones fall off the front.
    static constexpr std::size_t kRecentLimit = 60;

    explicit CatalogueOverlay(std::filesystem::path root);

    // The changed document for a normalized path ("qv/Page0.dat"), or nullopt when the server
    // has not changed it and the file on disk is what to serve.
    std::optional<std::string> Document(const std::string& path) const;

    struct Changed {
        std::string bytes;
        std::time_t modified;  // when it was last published
    };
    // The changed document with its time, or nullopt as for Document().
    std::optional<Changed> ChangedDocument(const std::string& path) const;

    // Publishes one picture in the category, stamped with time ("YYYY-MM-DD HH:MM:SS"). The
    // cell is the first one announced without a picture (UploadTime "-1"); when none is left,
    // the picture cells take turns in cell order. Its record gets the new time, its number is
    // appended to the page's recent list, and the feed's serial goes up by one with the cell
    // as its only change (written with a trailing comma). nullopt when the category has no page, no
    // feed or no picture cell.
    std::optional<Arrival> Publish(int category, std::string_view time,
                                   PublishKind kind = PublishKind::Arrival);

    // The number of categories the configuration document names (0 when it is missing).
    int CategoryCount() const;

  private:
    // The changed document if there is one, else the file's bytes.
    std::optional<std::string> CurrentDocument(const std::string& path) const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<std::string, Changed> documents_;  // by normalized path
    std::map<int, std::size_t> nextInTurn_;     // by category
};

// The category the demo publisher serves on its tick-th publication (counting from 0). The
// client only watches the category on screen, so category 0 gets two publications out of
// three and the other categories take turns at the third.
int DemoCategoryForTick(std::int64_t tick, int categoryCount);

// What the simulating publisher does on its tick-th publication: mostly arrivals, now and
// then a removal, a serial jump or a new stamp.
PublishKind SimulatedKindForTick(std::int64_t tick);

// The local time as the feed and the page write it: "YYYY-MM-DD HH:MM:SS".
std::string CurrentLocalTime();

}  // namespace kestrova
