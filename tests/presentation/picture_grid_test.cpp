/*
 * Tests how picture-grid cells are painted and how the grid reacts to mouse releases and moves.
 * PaintCell is tested alone against a fixed marks list. The fixture tests build one category whose
 * page holds a caption, two pictures and a cell whose time is -1. They then drive the window's
 * PictureGrid panel and inspect the fake download dialog and the category's download marks.
 */
#include <gtest/gtest.h>

#include "core/Marks.h"
#include "presentation/CellPainting.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

constexpr Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kBlack{0, 0, 0};

TEST(CellPaintingTest, ColourPrecedence) {
    // Cells 1 and 2 count as marked in the cases below; a number past the list's end, or a field
    // that is no number at all, reads as unmarked.
    std::optional<TextList> marks = TextList::from({"", "\xA1\xCC", "\xA1\xCC"});
    struct Case {
        const char* name;
        std::string record;
        bool hovered;
        std::optional<Rgb> colour;  // nothing: the cell is left unpainted
        bool bold;
    } cases[] = {
        {"empty", "", false, std::nullopt, false},
        {"no tab", "A0|t|1", false, std::nullopt, false},
        {"caption", "0\tHeading", true, kRed, true},
        {"plain picture", "0\tA0|t|1", false, kBlue, false},
        {"hovered picture", "0\tA0|t|1", true, kRed, false},
        {"marked picture", "1\tA1|t|1", false, kRed, false},
        {"no picture though marked and hovered", "2\tA2|t|-1", true, kBlack, false},
        {"number past the marks", "9\tA9|t|1", false, kBlue, false},
        {"number not a number", "x\tAx|t|1", false, kBlue, false},
    };
    // A record without a tab gives no paint at all. Otherwise a time of -1 gives black whatever
    // else holds, a hover or a mark gives red, and the rest blue, with bold only in the caption
    // case.
    for (const Case& c : cases) {
        const std::optional<CellPaint> paint = PaintCell(c.record, marks, c.hovered);
        ASSERT_EQ(paint.has_value(), c.colour.has_value()) << c.name;
        if (paint) {
            EXPECT_EQ(paint->colour, *c.colour) << c.name;
            EXPECT_EQ(paint->bold, c.bold) << c.name;
        }
    }
    // Picture text is the name, two spaces and the title, with the time dropped; a caption's text
    // is kept whole.
    EXPECT_EQ(PaintCell("0\tA0|T|1", marks, false)->text, "A0  T");
    EXPECT_EQ(PaintCell("0\tHeading", marks, false)->text, "Heading");
}

class PictureGridTest : public testing::WindowFixture {
  protected:
    PictureGridTest() {
        Configuration("建筑|jz|.jpg");
        Document("qv/Page0.dat", "0\t标题,1\tA1|春|2010,2\tA2|夏|-1,3\tA3|秋|2011\r\n1\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n1\r\n");
    }
};

TEST_F(PictureGridTest, OnlyALeftReleaseOnAPictureOpensItsDialogAndMarksIt) {
    MainWindowState& window = StartWindow();
    using B = PictureGridPanel::MouseButton;
    struct Case {
        const char* name;
        B button;
        int column, row;
        bool opens;
    } cases[] = {
        {"right button", B::Right, 1, 0, false},   {"middle button", B::Middle, 1, 0, false},
        {"caption", B::Left, 0, 0, false},         {"no picture yet", B::Left, 2, 0, false},
        {"past the cells", B::Left, -1, 0, false}, {"picture", B::Left, 3, 0, true},
    };
    // Shown is cleared before each release, so each case counts only its own dialogs; the picture
    // case comes last, so afterwards shown holds just its request.
    for (const Case& c : cases) {
        ports.downloadDialog.shown.clear();
        window.PictureGrid().SGMainMouseUp(c.button, c.column, c.row);
        EXPECT_EQ(ports.downloadDialog.shown.size(), c.opens ? 1u : 0u) << c.name;
    }
    // Column 3 of row 0 is cell 3. Its request takes the base URL plus the category's folder, a
    // name built from the record's fields and the extension, and the record's time.
    const DownloadDialogRequest& request = ports.downloadDialog.shown.at(0);
    EXPECT_EQ(request.urlBase, table->At(0) + "jz/");
    EXPECT_EQ(request.nameText, Utf8ToGbk("A3|秋|2011|.jpg"));
    EXPECT_EQ(request.timeText, "2011");
    EXPECT_EQ(request.saveFolder, window.Session().EdtSavePath());
    EXPECT_FALSE(request.chineseName);
    // Only cell 3 is marked; the right-button release on column 1 left cell 1 alone.
    EXPECT_TRUE(IsMarked(window.CatalogueState().DownloadMarks[0], 3));
    EXPECT_FALSE(IsMarked(window.CatalogueState().DownloadMarks[0], 1));
}

TEST_F(PictureGridTest, TheMarkFollowsTheDialogWhateverItsOutcome) {
    MainWindowState& window = StartWindow();
    window.Options().ChkChineseClick(true);
    bool markedWhileOpen = true;
    // Runs while the dialog is open, so it records the mark as it stood before the dialog
    // returned.
    ports.downloadDialog.whileOpen = [&] {
        markedWhileOpen = IsMarked(window.CatalogueState().DownloadMarks[0], 1);
    };
    window.PictureGrid().SGMainMouseUp(PictureGridPanel::MouseButton::Left, 1,
                                       0);  // then "cancelled"
    EXPECT_FALSE(markedWhileOpen) << "the mark is set once the dialog has closed";
    EXPECT_TRUE(IsMarked(window.CatalogueState().DownloadMarks[0], 1));
    EXPECT_TRUE(ports.downloadDialog.shown.at(0).chineseName);
}

TEST_F(PictureGridTest, HoverChangesOnlyWhenTheCellDoes) {
    MainWindowState& window = StartWindow();
    // SGMainMouseMove reports true only when the hovered cell changes; moving off the cells sets
    // the column to -1 and keeps the row.
    EXPECT_TRUE(window.PictureGrid().SGMainMouseMove(1, 0));
    EXPECT_FALSE(window.PictureGrid().SGMainMouseMove(1, 0));
    EXPECT_TRUE(window.PictureGrid().SGMainMouseMove(-1, 0));
    EXPECT_EQ(window.PictureGrid().HoverCol(), -1);
    EXPECT_EQ(window.PictureGrid().HoverRow(), 0);
}

}  // namespace
}  // namespace kestrova
