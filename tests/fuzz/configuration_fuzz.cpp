// The configuration document as any server might send it: the categories it names size the
// catalogue once, and its second line gives the four texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Catalogue.h"
#include "core/Configuration.h"
#include "platform/ReadError.h"
#include "platform/TextRecords.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kestrova::fuzz::Require;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const kestrova::TextList lines = kestrova::ReadLines(body);
    kestrova::Catalogue catalogue;
    // Set only when ApplyConfiguration returns without throwing ReadError. The checks below allow
    // failure only for a short document.
    bool applied = false;
    kestrova::ConfigurationTexts config;
    try {
        config = kestrova::ApplyConfiguration(catalogue, lines);
        applied = true;
    } catch (const kestrova::ReadError&) {
    }
    // With no lines at all, the document must fail and create no categories.
    if (lines.empty()) {
        Require(!applied && catalogue.CategoryCount() == 0, "no lines name no categories");
        return 0;
    }
    const std::size_t count = kestrova::SplitText(lines[0], ",").size();
    Require(catalogue.CategoryCount() == count, "every entry of line 1 is a category");
    Require(catalogue.CellList.size() == count && catalogue.ZoneList.size() == count &&
                catalogue.FeedSerial.size() == count && catalogue.DownloadMarks.size() == count,
            "every per-category array has one slot per category");
    // Each index below the count must be accepted without throwing.
    for (std::size_t i = 0; i < count; ++i) {
        catalogue.CheckCategory(static_cast<std::int64_t>(i));
    }
    try {
        catalogue.CheckCategory(static_cast<std::int64_t>(count));
        Require(false, "a category past the last is refused");
    } catch (const kestrova::ReadError&) {
    }
    if (!applied) {
        Require(lines.size() < 2 || kestrova::SplitText(lines[1], "|").size() < 4,
                "only a short document fails");
        return 0;
    }
    const kestrova::TextList fields = kestrova::SplitText(lines[1], "|");
    Require(config.version == fields[0] && config.upgradeAddress == fields[1] &&
                config.tip == fields[2] && config.announcement == fields[3],
            "the four texts are the first four fields of line 2");
    // Only an upgrade address that IsWebAddress accepts is checked byte by byte.
    if (kestrova::IsWebAddress(config.upgradeAddress)) {
        for (const unsigned char c : config.upgradeAddress) {
            Require(c > 0x20 && c != 0x7F, "a web address holds no blank or control byte");
        }
    }
    return 0;
}
