// What the rows of the latest-uploads lists hold in memory, counted by this test program's own
// allocator: every block from operator new is counted while it lives.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/CategoryViews.h"
#include "core/Marks.h"
#include "platform/TextRecords.h"

namespace {

std::atomic<std::size_t> gLiveBytes{0};

void* Allocate(std::size_t size) noexcept {
    void* block = std::malloc(size != 0 ? size : 1);
    if (block != nullptr) {
        gLiveBytes += malloc_usable_size(block);
    }
    return block;
}

// The replacements of operator delete below hand their blocks here: free() is the match of the
// malloc() in Allocate, which GCC cannot see once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void Release(void* block) noexcept {
    if (block != nullptr) {
        gLiveBytes -= malloc_usable_size(block);
        std::free(block);
    }
}
#pragma GCC diagnostic pop

}  // namespace

// Every ordinary form of new and delete goes through the counting pair above.
void* operator new(std::size_t size) {
    if (void* block = Allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}

namespace kestrova {
namespace {

TEST(RowMemoryTest, ARowCostsLittleMoreThanTheTextsItShows) {
    constexpr int kEntries = 200'000;
    struct Case {
        const char* name;
        int cells;
        int cellsNamed;  // the recent list names cells 0 to cellsNamed - 1 in turn
    } cases[] = {
        {"one cell named over and over", 10, 1},
        {"a few cells in turn", 10, 7},
        {"every entry its own cell", kEntries, kEntries},
    };
    for (const Case& c : cases) {
        Catalogue catalogue;
        catalogue.SetCategories(TextList::from({"a|d|.jpg"}));
        TextList cells;
        for (int i = 0; i < c.cells; ++i) {
            cells.push_back(std::to_string(i) + "\tS" + std::to_string(i) + "|T" +
                            std::to_string(i) + "|2026-12-16 06:50");
        }
        std::string recent;
        std::size_t shownTextBytes = 0;  // caption, time and number of each cell named, once
        for (int i = 0; i < kEntries; ++i) {
            const int cell = i % c.cellsNamed;
            recent += (i ? "," : "") + std::to_string(cell);
            if (i < c.cellsNamed) {
                const std::string number = std::to_string(cell);
                shownTextBytes += ("S" + number + "  T" + number).size() + 16 + number.size();
            }
        }
        catalogue.CellList[0] = std::move(cells);
        catalogue.RecentList[0] = SplitText(recent, ",");
        CoverCellsWithMarks(catalogue.DownloadMarks[0], static_cast<std::size_t>(c.cells));

        const std::size_t before = gLiveBytes;
        auto top = std::make_unique<RowList>();
        auto main = std::make_unique<RowList>();
        FillRecentLists(catalogue, false, {*top, *main, 1});
        const std::size_t held = gLiveBytes - before;

        ASSERT_EQ(main->size(), static_cast<std::size_t>(kEntries)) << c.name;
        // Sixteen bytes a row at most, and the texts of the cells shown twice over at most.
        EXPECT_LE(held, kEntries * 16 + 2 * shownTextBytes)
            << c.name << ": " << held / kEntries << " bytes a row";
    }
}

}  // namespace
}  // namespace kestrova
