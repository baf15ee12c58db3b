// Writes a large catalogue for trying the client or the server by hand:
//
//     make-large-catalogue --out DIR [--cells N] [--recent R] [--category C] [--categories K]
//
// The documents are the ones the benchmarks load (same generator, same bytes for the same
// options). Serve them with: catalogue-server --root DIR

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "bench/catalogue_generator.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: make-large-catalogue --out DIR [--cells N] [--recent R] "
                 "[--category C] [--categories K]\n");
    return 2;
}

// A whole non-negative decimal number, nothing else.
bool ReadCount(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 50'000'000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    kestrova::bench::CatalogueShape shape;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            return Usage();
        }
        const char* value = argv[++i];
        bool ok = true;
        if (option == "--out") {
            out = value;
        } else if (option == "--cells") {
            ok = ReadCount(value, shape.cells);
        } else if (option == "--recent") {
            ok = ReadCount(value, shape.recent);
        } else if (option == "--category") {
            ok = ReadCount(value, shape.bigCategory);
        } else if (option == "--categories") {
            ok = ReadCount(value, shape.categories);
        } else {
            ok = false;
        }
        if (!ok) {
            return Usage();
        }
    }
    if (out.empty()) {
        return Usage();
    }
    try {
        const kestrova::bench::GeneratedCatalogue written =
            kestrova::bench::WriteLargeCatalogue(out, shape);
        std::printf(
            "%s: category %d, %d cells (%d pictures, %d captions, %d without picture), "
            "%d recent, page %zu bytes, feed %zu bytes\n",
            written.root.c_str(), shape.bigCategory, written.cells, written.pictureCells,
            written.captionCells, written.noPictureCells, written.recent, written.pageBytes,
            written.feedBytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-large-catalogue: %s\n", e.what());
        return 1;
    }
    return 0;
}
