// The Qt item models over the cell grids and row lists, checked by Qt's own model tester and by
// the signals a view sees.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QSignalSpy>
#include <string>

#include "core/CategoryViews.h"
#include "core/ChangeMerge.h"
#include "core/Marks.h"
#include "platform/TextRecords.h"
#include "presentation/CellPainting.h"
#include "ui/window/CellGridModel.h"
#include "ui/window/RowListModel.h"

namespace kestrova {
namespace {

using Tester = QAbstractItemModelTester;
// Fatal reporting makes the tester stop at the first model inconsistency instead of only logging
// it.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

// Builds a tab-separated cell record: Record(6, "2026") gives "6\tP6|T6|2026", which is painted as
// "P6  T6".
std::string Record(int cell, const std::string& time) {
    return std::to_string(cell) + "\tP" + std::to_string(cell) + "|T" + std::to_string(cell) + "|" +
           time;
}

QColor ToColour(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Category 0 with eight cells (cell 3 a caption, cell 5 marked), the picture grid showing them
// all and both lists filled from the recent cells 0 and 1, each list under its model.
class ItemModelsTest : public ::testing::Test {
  protected:
    ItemModelsTest() {
        catalogue.SetCategories(TextList::from({"a|d|.jpg"}));
        TextList cells;
        for (int i = 0; i < 8; ++i) {
            // Cell 3 holds only a caption with no picture fields; the others carry full records
            // dated 2020.
            cells.push_back(i == 3 ? std::string("3\tcaption") : Record(i, "2020"));
        }
        catalogue.CellList[0] = std::move(cells);
        catalogue.RecentList[0] = SplitText("0,1", ",");
        // Marks are covered for all eight cells before cell 5 is ticked; the painting shows the
        // tick in MarkColor.
        CoverCellsWithMarks(catalogue.DownloadMarks[0], 8);
        SetMark(catalogue.DownloadMarks[0], 5, kMarkTick);
        catalogue.FeedTime[0] = "2026";
        // Members, the models included, are built before this body runs, so these fills already
        // pass through the attached models.
        grid.Fill(*catalogue.CellList[0]);
        FillRecentLists(catalogue, false, {topList, listMain, 1});
    }

    void Merge(const std::string& changes) {
        // Merges into the grid and both lists for category 0. Each test sets its spies before
        // calling this.
        ChangeMerge merge(catalogue, {grid, 0, topList, listMain, 1}, {}, {});
        merge.MergeChanges(0, SplitText(changes, ","));
    }

    Catalogue catalogue;
    CellGrid grid;
    RowList topList;
    RowList listMain;
    // The painter callback lets the model ask PaintPictureGridCell for each cell's text, colour
    // and font; the plain model in the tester test has no painter.
    CellGridModel gridModel{grid, [this](int column, int row) {
                                return PaintPictureGridCell(catalogue, grid, column, row, false);
                            }};
    RowListModel topModel{topList, {}};
    RowListModel mainModel{listMain, {}};
};

TEST_F(ItemModelsTest, RowListModelPassesTheModelTesterThroughEveryChange) {
    Tester tester(&topModel, kFatal);
    // The tester checks the model's signals and counts after each mutation below.
    topList.InsertTop({"P6  T6", "2026", "", "6"});
    topList.InsertSorted({"P7  T7", "2027", "", "7"}, 1);
    topList.SetMark(0, kMarkTick);
    topList.Sort(1);
    topList.Remove(1);
    {
        // The two inserts are grouped in a Batch that ends with this scope.
        RowList::Batch batch(topList);
        topList.InsertTop({"P2  T2", "2020", "", "2"});
        topList.InsertTop({"P4  T4", "2020", "", "4"});
    }
    topList.Assign({{"P0  T0", "2020", "", "0"}});
    topList.Clear();
    EXPECT_EQ(topModel.rowCount(), 0);
}

TEST_F(ItemModelsTest, CellGridModelPassesTheModelTesterWithAndWithoutAPainter) {
    CellGridModel plain(grid);
    Tester paintedTester(&gridModel, kFatal);
    Tester plainTester(&plain, kFatal);
    grid.SetCell(1, 0, Record(1, "2026"));
    // Row 9 lies past the grid's rows; both testers must stay consistent whatever the grid does
    // with it.
    grid.SetCell(3, 9, "past the last row");
    grid.Fill(TextList::from({"0\tone"}));
    grid.Fill(TextList{});
    EXPECT_EQ(gridModel.rowCount(), 1);
}

TEST_F(ItemModelsTest, OneMergedArrivalInsertsOneRowWithoutAReset) {
    QSignalSpy inserted(&topModel, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&topModel, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&topModel, &QAbstractItemModel::modelReset);
    QSignalSpy mainInserted(&mainModel, &QAbstractItemModel::rowsInserted);
    QSignalSpy mainReset(&mainModel, &QAbstractItemModel::modelReset);
    // Cell 6 is not yet in the recent lists, so each list is expected to get one insertion at row
    // 0 and no reset.
    Merge("6");
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0) << "the arrival goes on top";
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(mainInserted.count(), 1);
    EXPECT_EQ(mainReset.count(), 0);
    EXPECT_EQ(topModel.index(0, 0).data().toString(), QStringLiteral("P6  T6"));
}

TEST_F(ItemModelsTest, ACellRewriteChangesThatCellOnly) {
    QSignalSpy changed(&gridModel, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&gridModel, &QAbstractItemModel::modelReset);
    Merge("6");  // cell 6: column 2 of row 1
    ASSERT_EQ(changed.count(), 1);
    // With four columns, cell 6 is row 1, column 2. dataChanged must name that one index as both
    // its top-left and its bottom-right.
    const QModelIndex cell = gridModel.index(1, 2);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), cell);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), cell);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(ItemModelsTest, PictureGridCellsShowWhatThePaintingDecides) {
    const QColor normal = ToColour(*ColorFromName(NormalColor));
    const QColor marked = ToColour(*ColorFromName(MarkColor));
    // Cell 0 paints in NormalColor. Cell 3, a caption, is bold in MarkColor. Cell 5, which is
    // ticked, is in MarkColor but not bold.
    const struct {
        const char* name;
        int column, row;
        QString text;
        QColor colour;
        bool bold;
    } cases[] = {
        {"picture", 0, 0, "P0  T0", normal, false},
        {"caption", 3, 0, "caption", marked, true},
        {"marked picture", 1, 1, "P5  T5", marked, false},
    };
    for (const auto& c : cases) {
        const QModelIndex at = gridModel.index(c.row, c.column);
        EXPECT_EQ(at.data(Qt::DisplayRole).toString(), c.text) << c.name;
        EXPECT_EQ(at.data(Qt::ForegroundRole).value<QColor>(), c.colour) << c.name;
        EXPECT_EQ(at.data(Qt::FontRole).value<QFont>().bold(), c.bold) << c.name;
    }
    // A record with no tab is left unpainted, so DisplayRole is invalid. Column 1 of a one-record
    // grid is empty, so it has no foreground.
    grid.Fill(TextList::from({"no tab"}));
    EXPECT_FALSE(gridModel.index(0, 0).data(Qt::DisplayRole).isValid()) << "left unpainted";
    EXPECT_FALSE(gridModel.index(0, 1).data(Qt::ForegroundRole).isValid()) << "empty cell";
}

}  // namespace
}  // namespace kestrova
