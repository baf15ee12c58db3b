// Lists and grids that hold still: rows changing above the first visible row leave the view
// showing the same rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <string>

#include "core/CellGrid.h"
#include "core/RowList.h"
#include "ui/GbkText.h"
#include "ui/window/CellGridModel.h"
#include "ui/window/PressedRowClicks.h"
#include "ui/window/RowListModel.h"
#include "ui/window/ScrollAnchor.h"

namespace kestrova {
namespace {

// Row n shows as "Pn" in column 0, so rows can be told apart by the text read from the view.
ListRow Row(int n) {
    return {"P" + std::to_string(n), "2026", "", std::to_string(n)};
}

// A list of 100 rows, newest at the top, in a view about ten rows high.
class ScrollAnchorTest : public ::testing::Test {
  protected:
    // Each InsertTop puts the new row above the others, so after the loop row 0 is P99 and row 99
    // is P0.
    ScrollAnchorTest() {
        for (int n = 0; n < 100; ++n) {
            list.InsertTop(Row(n));
        }
        view.setModel(&model);
        view.resize(200, 10 * 20 + 2);
        view.show();
        // The anchor is attached to the view before any scrolling; the test keeps no pointer to
        // it.
        new ScrollAnchor(&view);
        QApplication::processEvents();
    }
    QString FirstVisible() {
        // Events run first, so any pending layout or scroll change from a model change lands
        // before the row under the viewport's top-left pixel is read.
        QApplication::processEvents();
        return view.indexAt(QPoint(1, 1)).data().toString();
    }
    void ScrollToRow(int row) {
        view.scrollTo(model.index(row, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
    }

    RowList list;
    RowListModel model{list, {}};
    QTreeView view;
};

TEST_F(ScrollAnchorTest, RowsChangingAboveTheViewLeaveItShowingTheSameRows) {
    // Each case changes rows only above row 40, the row scrolled to the top before it runs. The
    // last case removes two rows inside one Batch.
    const struct {
        const char* name;
        std::function<void(RowList&)> change;
    } cases[] = {
        {"insert at the top", [](RowList& l) { l.InsertTop(Row(500)); }},
        {"insert above", [](RowList& l) { l.InsertSorted(Row(501), 1); }},
        {"remove above", [](RowList& l) { l.Remove(3); }},
        {"remove the rows above at once",
         [](RowList& l) {
             RowList::Batch hold(l);  // announced as one reset
             l.Remove(0);
             l.Remove(0);
         }},
    };
    for (const auto& c : cases) {
        // Every case scrolls back to row 40 first, since the case before it moved rows. The assert
        // makes sure the view is off its top, where the anchor lets new rows show instead.
        ScrollToRow(40);
        const QString shown = FirstVisible();
        ASSERT_GT(view.verticalScrollBar()->value(), 0) << c.name;
        c.change(list);
        EXPECT_EQ(FirstVisible(), shown) << c.name;
    }
}

// At the top the anchor does not hold on to the old first row: the inserted row comes into view
// and the scroll bar stays at zero.
TEST_F(ScrollAnchorTest, AViewAtItsTopShowsNewRowsAtTheTop) {
    ScrollToRow(0);
    list.InsertTop(Row(600));
    EXPECT_EQ(FirstVisible(), QStringLiteral("P600"));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(ScrollAnchorTest, AClickActsOnTheRowPressedEvenWhenRowsArriveBeforeTheRelease) {
    std::vector<std::string> clicked;
    // The callback gets the optional row index of the click and records that row's caption, or
    // "none" when the index is empty.
    new PressedRowClicks(&view, [&](std::optional<std::size_t> row) {
        clicked.push_back(row ? std::string(list[*row].caption) : "none");
    });
    ScrollToRow(0);
    const QPoint third = view.visualRect(model.index(2, 0)).center();
    const std::string pressedCaption(list[2].caption);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, third);
    list.InsertTop(Row(700));  // at the top, so the rows move down under the pointer
    // The release lands on the same point, where another row now sits. The recorded caption must
    // still be the one read before the press.
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(clicked, std::vector<std::string>{pressedCaption});

    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, third);
    list.Remove(2);  // the pressed row is taken away: the release acts on nothing
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, third);
    // Had the callback been called with an empty row, "none" would have been pushed and the size
    // would be 2. A release over a removed row therefore makes no call at all.
    EXPECT_EQ(clicked.size(), 1u);
}

TEST(ScrollAnchorGrid, AReloadKeepsTheGridAtTheSameCellsWhenTheyAreStillThere) {
    CellGrid grid;
    // Each text is a cell number, a tab and a caption, and fill reloads the grid from them.
    auto fill = [&grid](int first, int count) {
        TextList texts;
        for (int i = first; i < first + count; ++i) {
            texts.push_back(std::to_string(i) + "\tP" + std::to_string(i) + "|t|2026");
        }
        grid.Fill(std::move(texts));
    };
    fill(0, 400);
    CellGridModel model(grid);
    QTableView view;
    view.setModel(&model);
    // Per-item scrolling makes the vertical scroll bar count rows, so the grid's top is a value of
    // zero.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view.verticalHeader();
    view.resize(400, 200);
    view.show();
    new ScrollAnchor(&view);
    view.scrollTo(model.index(50, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const QString top = view.indexAt(QPoint(1, 1)).data().toString();

    fill(0, 404);  // the same category reloaded with a row more at its end
    QApplication::processEvents();
    // Cells 0 to 399 are all still present after the reload, so the same cell is back at the top.
    EXPECT_EQ(view.indexAt(QPoint(1, 1)).data().toString(), top);

    fill(1000, 400);  // another category: back to its top
    QApplication::processEvents();
    // None of cells 1000 to 1399 was shown before, so there is nothing to anchor to and the view
    // returns to zero.
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace kestrova
