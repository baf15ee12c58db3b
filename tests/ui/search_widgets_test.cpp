/*
 * Tests of the two search boxes and the latest-uploads list on the main form, driven through
 * widgets found by their object names. The fixture serves one category and a page of cells, some
 * of whose captions contain 春. Each test shows the form and types or clicks as a user would. Enter
 * in the library box fills the picture grid with the matches, or in zone mode selects the match in
 * the zone grid and gives it the focus. The software box fills its own results list and selects
 * the first row, and a click on a latest upload opens the download dialog and marks that cell.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "core/Marks.h"
#include "tests/support/FindWidget.h"
#include "tests/support/FormFixture.h"
#include "ui/window/MainWindow.h"

namespace kestrova {
namespace {

using testing::Find;

class SearchWidgetsTest : public testing::FormFixture {
  protected:
    SearchWidgetsTest() {
        Configuration("建筑|jz|.jpg");
        // The captions holding 春 are A2 and A3. A2 carries -1 where the others carry a year, and
        // it is the one the software search leaves out while the library grid still shows it.
        Document("qv/Page0.dat",
                 "0\t春季,1\tA1|夏天|2010,2\tA2|春雨|-1,3\tA3|春天|2011,4\tA4|秋|2012\r\n1,3\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n1\r\n");
    }
};

TEST_F(SearchWidgetsTest, EnterInTheLibraryBoxShowsTheMatchesInTheGrid) {
    auto form = ShowForm();
    EXPECT_EQ(Find<QLineEdit>(*form, "searchEdit")->width(), 100);
    EXPECT_EQ(Find<QPushButton>(*form, "searchButton")->text(), QString::fromUtf8("搜索"));
    EXPECT_TRUE(
        Find<QFrame>(*form, "categoryBarPanel")->isAncestorOf(Find<QLineEdit>(*form, "searchEdit")))
        << "on the category bar";
    // The text keeps its surrounding blanks, yet the grid below still shows both captions holding
    // 春, so the blanks do not stop the match.
    Find<QLineEdit>(*form, "searchEdit")->setText(QString::fromUtf8(" 春 "));
    QTest::keyClick(Find<QLineEdit>(*form, "searchEdit"), Qt::Key_Return);
    EXPECT_EQ(state->PictureGrid().ShownPage(), 99);
    EXPECT_EQ(state->Search().Edit1Text(), Utf8ToGbk(" 春 ")) << "the box's text, converted once";
    QAbstractItemModel* grid = Find<QTableView>(*form, "pictureGrid")->model();
    // Matches fill row 0 from left to right, A2 then A3, and the third cell stays empty, so no
    // other caption matched.
    EXPECT_EQ(grid->index(0, 0).data().toString(), QString::fromUtf8("A2  春雨"));
    EXPECT_EQ(grid->index(0, 1).data().toString(), QString::fromUtf8("A3  春天"));
    EXPECT_EQ(grid->index(0, 2).data().toString(), QString());
}

TEST_F(SearchWidgetsTest, InTheZoneGridTheMatchIsSelectedAndTakesTheFocus) {
    auto form = ShowForm();
    // The zone grid is shown and synced to the widgets, and the window is activated so the focus
    // check below has an active window to land in.
    state->Zone().EnterZoneMode();
    state->Zone().ShowEditingGrid();
    form->SyncFromState();
    form->activateWindow();
    QApplication::processEvents();
    Find<QLineEdit>(*form, "searchEdit")->setText(QString::fromUtf8("春天"));
    QTest::keyClick(Find<QLineEdit>(*form, "searchEdit"), Qt::Key_Return);
    QApplication::processEvents();
    // The match 春天 is cell A3, which stands at row 0, column 3 of the zone grid and becomes its
    // current index.
    EXPECT_EQ(Find<QTableView>(*form, "zoneGrid")->currentIndex(),
              Find<QTableView>(*form, "zoneGrid")->model()->index(0, 3));
    EXPECT_TRUE(Find<QTableView>(*form, "zoneGrid")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Find<QTableView>(*form, "zoneGrid"));
}

TEST_F(SearchWidgetsTest, TheSoftwareBoxFillsItsListAndSelectsTheFirstRow) {
    auto form = ShowForm();
    // The software box's widgets are only used once their tab is chosen and events have run.
    Find<QTabWidget>(*form, "pageTabs")->setCurrentIndex(WindowFramePanel::SoftwareTab);
    QApplication::processEvents();
    Find<QLineEdit>(*form, "softwareSearchEdit")->setText(QString::fromUtf8("春"));
    Find<QPushButton>(*form, "softwareSearchButton")->click();
    QTreeView* list = Find<QTreeView>(*form, "searchResultsList");
    ASSERT_EQ(list->model()->rowCount(), 1) << "the cell without a picture is left out";
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QString::fromUtf8("A3  春天"));
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("文件名"));
    EXPECT_EQ(list->columnWidth(0), 180);
    EXPECT_TRUE(list->isColumnHidden(1)) << "sub-item 0, the cell number, is not shown";
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), QString("3"));
    // The list selects its first row by itself once it is filled.
    EXPECT_EQ(list->currentIndex().row(), 0);

    // Enter in the software box searches as the button does.
    Find<QLineEdit>(*form, "softwareSearchEdit")->setText(QString::fromUtf8("秋"));
    // Key_Enter is the keypad key, unlike the Return used in the library box test, so both keys
    // trigger the search.
    QTest::keyClick(Find<QLineEdit>(*form, "softwareSearchEdit"), Qt::Key_Enter);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QString::fromUtf8("A4  秋"));
}

TEST_F(SearchWidgetsTest, AClickOnALatestUploadOpensTheDialogAndTurnsTheRowRed) {
    auto form = ShowForm();
    ASSERT_EQ(Find<QTreeView>(*form, "latestUploadsList")->model()->rowCount(), 2);
    const QModelIndex row = Find<QTreeView>(*form, "latestUploadsList")
                                ->model()
                                ->index(1, 0);  // cell 1, inserted first
    const QRect place = Find<QTreeView>(*form, "latestUploadsList")->visualRect(row);
    QTest::mouseClick(Find<QTreeView>(*form, "latestUploadsList")->viewport(), Qt::LeftButton, {},
                      place.center());
    // The click opens the dialog once, with the cell's name text converted to GBK, and sets cell
    // 1's bit in DownloadMarks[0].
    ASSERT_EQ(ports.downloadDialog.shown.size(), 1u);
    EXPECT_EQ(ports.downloadDialog.shown[0].nameText, Utf8ToGbk("A1|夏天|.jpg"));
    EXPECT_TRUE(IsMarked(state->CatalogueState().DownloadMarks[0], 1));
    // The clicked row turns red, while the row left alone keeps its blue.
    EXPECT_EQ(row.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(Find<QTreeView>(*form, "latestUploadsList")
                  ->model()
                  ->index(0, 0)
                  .data(Qt::ForegroundRole)
                  .value<QColor>(),
              QColor(0, 0, 255));
}

}  // namespace
}  // namespace kestrova
