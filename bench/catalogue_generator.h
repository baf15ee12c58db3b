#pragma once

// Writes large, deterministic catalogues for the benchmarks: the same shape always gives the
// same bytes, so figures from different runs and machines measure the same documents.
//
// Plain C++ with no dependency on the client's layers, so the generator can never share a
// mistake with the code it feeds.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kestrova::bench {

struct CatalogueShape {
    int categories = 4;       // named by the configuration
    int bigCategory = 0;      // the one that gets `cells` cells; the others get smallCells
    int cells = 100'000;      // cells of the big category's page
    int recent = 1'000;       // entries of its recent list, each naming a picture cell
    int smallCells = 12;      // cells of every other category's page
    int smallRecent = 3;      // recent entries of every other category
    int captionBlock = 500;   // a short run of caption cells opens every block of this many cells
    int noPictureEvery = 53;  // about one picture cell in this many announces "-1" as its time
    int changes = 20;         // cell numbers in the change feed's list
    std::uint32_t seed = 20261215;
    std::string version = "1.7.2.0";  // the configuration's version field
};

// The two documents of one category, as the server publishes them (GBK, CR LF).
struct CategoryDocuments {
    std::string page;
    std::string feed;
    int pictureCells = 0;
    int captionCells = 0;
    int noPictureCells = 0;
};

// What was written, for figures and sanity checks.
struct GeneratedCatalogue {
    std::filesystem::path root;  // the folder holding qv/
    std::size_t pageBytes = 0;   // of the big category's page document
    std::size_t feedBytes = 0;   // of its change feed
    int cells = 0;
    int recent = 0;
    int pictureCells = 0;
    int captionCells = 0;
    int noPictureCells = 0;
};

// The configuration document: line 1 names the categories ("name|dir|.jpg" joined by ","),
// line 2 is "version|setup address|tip|announcement".
std::string MakeConfiguration(const CatalogueShape& shape);

// The page and change feed of a category of `cells` cells with `recent` recent entries.
CategoryDocuments MakeCategoryDocuments(const CatalogueShape& shape, int category, int cells,
                                        int recent);

// Writes qv/config.xml, qv/Page<N>.dat and qv/Changer<N>.dat for every category under root
// (created when missing; existing documents are replaced). Throws std::runtime_error when a
// file cannot be written, std::invalid_argument for a shape that cannot be satisfied (more
// recent entries than picture cells, a big category outside the configuration).
GeneratedCatalogue WriteLargeCatalogue(const std::filesystem::path& root,
                                       const CatalogueShape& shape);

// A fresh folder under the temporary directory, removed with its contents on destruction, so
// a benchmark run leaves no 5 MB documents behind.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace kestrova::bench
