/*
 * Builds a MainWindow inside a TopLevelWindow from the fixture's state, after writing two
 * categories, a page document and a changer document. Each test starts the state, syncs the form
 * from it and shows the window, then finds widgets by object name. The tests pin sizes and
 * positions, texts taken from the documents, grid and list contents, default choices, the effect
 * of clicks on the state, and the column split after a resize.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "net/CurlTransport.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "tests/support/FindWidget.h"
#include "tests/support/WindowFixture.h"
#include "ui/window/MainWindow.h"
#include "ui/window/TopLevelWindow.h"

namespace kestrova {
namespace {

using testing::Find;

class MainWindowTest : public testing::WindowFixture {
  protected:
    MainWindowTest() {
        // Two comma-separated category entries, each in the same bar-separated form.
        Configuration("建筑|jz|.jpg,机械设备|jx|.jpg");
        // The page has three cells, a caption then A1 and A2, which fit in one four-column row
        // with A1 at column 1.
        Document("qv/Page0.dat", "0\t【一月】,1\tA1|甲|2026-12-01,2\tA2|乙|-1\r\n1\r\n");
        // The changer's timestamp is what status panel 1 shows as the last update.
        Document("qv/Changer0.dat", "s1\r\n7\r\n2026-12-16 06:50\r\n1\r\n");
    }
};

TEST_F(MainWindowTest, OpensWithItsTabsPanelsAndStatusBar) {
    TopLevelWindow topLevel;
    // The form is built before StartUp and is filled only by SyncFromState, so every test calls
    // these in this order before showing.
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    topLevel.show();
    QApplication::processEvents();

    EXPECT_EQ(topLevel.frameGeometry().size(), QSize(963, 742))
        << "the stated size is the outer one";
    EXPECT_EQ(topLevel.windowTitle(), QString::fromUtf8("图库Kestrova欢迎您的光临"));
    ASSERT_GE(Find<QTabWidget>(form, "pageTabs")->count(), 2);
    EXPECT_EQ(Find<QTabWidget>(form, "pageTabs")->tabText(0), QString::fromUtf8("图库模式"));
    EXPECT_EQ(Find<QTabWidget>(form, "pageTabs")->tabText(1), QString::fromUtf8("软件模式"));
    EXPECT_EQ(Find<QTabWidget>(form, "pageTabs")->currentIndex(), 0);

    EXPECT_EQ(Find<QFrame>(form, "serverPanel")->height(), 49);
    EXPECT_EQ(Find<QFrame>(form, "libraryPanel")->height(), 61);
    EXPECT_EQ(Find<QFrame>(form, "categoryBarPanel")->height(), 41);
    EXPECT_EQ(Find<QFrame>(form, "latestUploadsPanel")->width(), 241);
    EXPECT_EQ(Find<QFrame>(form, "libraryPanel")->palette().color(QPalette::Window),
              QColor(98, 154, 238));
    EXPECT_EQ(Find<QLabel>(form, "tipLabel")->geometry(), QRect(528, 8, 382, 30));
    EXPECT_EQ(Find<QLabel>(form, "noticeLabel")->geometry(), QRect(528, 8, 382, 41));
    EXPECT_EQ(Find<QLabel>(form, "latestUploadsHeading")->text(),
              QString::fromUtf8("图库最新上传"));

    EXPECT_EQ(Find<QStatusBar>(form, "statusBar")->height(), 19);
    // The status panels sit edge to edge: with widths 200, 150 and 300 they start at x 0, 200 and
    // 350, and the progress panel starts at 650.
    const int widths[] = {200, 150, 300};
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Find<QLabel>(form, "statusPanel" + QString::number(i + 1))->x(), left);
        left += widths[i];
    }
    EXPECT_EQ(Find<QWidget>(form, "progressPanel")->x(), 650);
    EXPECT_EQ(Find<QWidget>(form, "progressPanel")->width(), 500);
    EXPECT_EQ(Find<QProgressBar>(form, "progressBar")->parentWidget(),
              Find<QWidget>(form, "progressPanel"));
    EXPECT_EQ(Find<QProgressBar>(form, "progressBar")->width(), 485);
    EXPECT_EQ(Find<QLabel>(form, "statusPanel1")->text(),
              QString::fromUtf8("最后更新: 2026-12-16 06:50"));
    EXPECT_EQ(Find<QLabel>(form, "tipLabel")->text(), QString::fromUtf8("tip t"));
    EXPECT_EQ(Find<QTableView>(form, "pictureGrid")->model()->rowCount(), 1);
    EXPECT_EQ(Find<QTableView>(form, "pictureGrid")->model()->index(0, 1).data().toString(),
              QString::fromUtf8("A1  甲"));
    EXPECT_EQ(Find<QTreeView>(form, "latestUploadsList")->model()->rowCount(), 1);
    ASSERT_EQ(Find<QWidget>(form, "categoryBar")->findChildren<QPushButton*>().size(), 3);
    EXPECT_EQ(Find<QFrame>(form, "pager")->findChildren<QPushButton*>().size(),
              2);  // 全部 and 第1页

    EXPECT_FALSE(Find<QCheckBox>(form, "zoneModeCheck")->isVisible());
    EXPECT_EQ(Find<QCheckBox>(form, "chineseNamesCheck")->text(), QString::fromUtf8("中文名下载"));
    EXPECT_FALSE(Find<QCheckBox>(form, "chineseNamesCheck")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(form, "playSoundCheck")->isChecked());
    // At the default size, the sound check sits 100 pixels in from the outer right edge.
    EXPECT_EQ(Find<QCheckBox>(form, "playSoundCheck")->x(), topLevel.frameGeometry().width() - 100);
    EXPECT_TRUE(Find<QPushButton>(form, "telecomButton")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(form, "library1Choice")->isChecked());
    // EnsureSoftwareTab is called before the software tab's widgets are looked up.
    form.EnsureSoftwareTab();
    EXPECT_TRUE(Find<QPushButton>(form, "softwareTelecomButton")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(form, "softwareLibrary1Choice")->isChecked());
    EXPECT_EQ(Find<QTableView>(form, "pictureGrid")->model()->columnCount(), 4);
}

// The right end of the category bar: the search box, then "保存到:", the read-only save folder
// box and the flat "浏览", each at its place in one panel ending with the bar.
TEST_F(MainWindowTest, TheSaveFolderBoxAndBrowseStandAtTheRightOfTheCategoryBar) {
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    topLevel.show();
    QApplication::processEvents();

    QLabel* label = nullptr;
    // The label is found by its text, with the last match winning; its parent is taken as the
    // right-hand panel.
    for (QLabel* l : Find<QFrame>(form, "categoryBarPanel")->findChildren<QLabel*>()) {
        if (l->text() == QString::fromUtf8("保存到:")) {
            label = l;
        }
    }
    ASSERT_NE(label, nullptr);
    QWidget* panel = label->parentWidget();
    EXPECT_EQ(label->pos(), QPoint(231, 13));
    EXPECT_EQ(Find<QLineEdit>(form, "saveFolderEdit")->parentWidget(), panel);
    EXPECT_EQ(Find<QLineEdit>(form, "saveFolderEdit")->geometry(), QRect(285, 9, 100, 21));
    EXPECT_TRUE(Find<QLineEdit>(form, "saveFolderEdit")->isReadOnly());
    EXPECT_EQ(Find<QPushButton>(form, "browseButton")->parentWidget(), panel);
    EXPECT_EQ(Find<QPushButton>(form, "browseButton")->text(), QString::fromUtf8("浏览"));
    EXPECT_EQ(Find<QPushButton>(form, "browseButton")->geometry(), QRect(394, 8, 52, 22));
    EXPECT_TRUE(Find<QPushButton>(form, "browseButton")->isFlat());
    // Mapping the panel's right edge into the bar's coordinates checks that the panel ends exactly
    // at the bar's width.
    EXPECT_EQ(panel->mapTo(Find<QFrame>(form, "categoryBarPanel"), QPoint(panel->width(), 0)).x(),
              Find<QFrame>(form, "categoryBarPanel")->width())
        << "the panel ends with the bar";
    EXPECT_EQ(Find<QLineEdit>(form, "searchEdit")->parentWidget(), panel);
    EXPECT_EQ(Find<QLineEdit>(form, "searchEdit")->width(), 100);
    EXPECT_LE(Find<QPushButton>(form, "searchButton")->geometry().right(), label->x())
        << "the search box stands left";
}

TEST_F(MainWindowTest, ClicksGoThroughTheStateAndResizingSplitsTheGrid) {
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    topLevel.show();
    // Together, the second library choice and the netcom button are expected to give server index
    // 4 in the state.
    Find<QRadioButton>(form, "library2Choice")->click();
    Find<QPushButton>(form, "netcomButton")->click();
    EXPECT_EQ(state->ServerIndex(), 4);
    Find<QCheckBox>(form, "chineseNamesCheck")->click();
    EXPECT_TRUE(state->Options().ChineseName());

    // After the resize, the grid's columns split its width less 20 pixels into four: a
    // 900-pixel-wide grid gives columns of 220.
    topLevel.resize(1200, 800);
    QApplication::processEvents();
    EXPECT_EQ(Find<QTableView>(form, "pictureGrid")->columnWidth(0),
              (Find<QTableView>(form, "pictureGrid")->width() - 20) / 4);
    // After the resize, the Chinese-names check is expected 200 pixels in from the outer right
    // edge.
    EXPECT_EQ(Find<QCheckBox>(form, "chineseNamesCheck")->x(),
              topLevel.frameGeometry().width() - 200);
}

}  // namespace
}  // namespace kestrova
