/*
 * Drives the main window through its real widgets to check the zone editing mode. The fixture
 * writes one category and its documents before each test, ShowForm builds the form from them, and
 * widgets are looked up by object name with Find. Button and Click press a visible strip button by
 * its caption and then flush events, so the next assertion sees the finished result. One test
 * checks that the column split follows whichever grid is shown, across resizes and mode switches.
 * The other enters the zone, ticks a cell, submits and leaves again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/SettingsFile.h"
#include "tests/support/FindWidget.h"
#include "tests/support/FormFixture.h"
#include "ui/window/MainWindow.h"

namespace kestrova {
namespace {

using testing::Find;

class ZoneWidgetsTest : public testing::FormFixture {
  protected:
    ZoneWidgetsTest() {
        // One category line, in the same bar-separated form the other tests use.
        Configuration("建筑|jz|.jpg");
        // Three comma-separated cells: cell 0 has no bar fields, and the test treats it as a
        // caption; cells 1 and 2 are pictures A1 and A2. In the four-column zone grid, A2
        // therefore sits at row 0, column 2.
        Document("qv/Page0.dat", "0\t春季,1\tA1|夏天|2010,2\tA2|春雨|2011\r\n1\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n1\r\n");
    }
    // The visible button of a strip's host with this caption.
    static QPushButton* Button(QWidget* host, const char* caption) {
        // Searches every descendant of the host. The isVisible check skips a button with the same
        // caption on a page that is currently hidden, and the first match in findChildren order
        // wins.
        for (QPushButton* b : host->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->text() == QString::fromUtf8(caption)) {
                return b;
            }
        }
        // A null result lets a test assert that a caption is absent, as the check for "全部" does.
        return nullptr;
    }
    static void Click(QPushButton* button) {
        // ASSERT_NE fails the test but returns only from this helper, so the calling test keeps
        // running.
        ASSERT_NE(button, nullptr);
        button->click();
        // Flushing events lets queued slots and layout changes run before the caller inspects any
        // widget.
        QApplication::processEvents();
    }
    // The four columns of a grid as the window's resize sets them: (grid width - 20) / 4 each.
    static void ExpectColumnsSplit(const QTableView& grid, const char* when) {
        // The widths of a hidden grid say nothing about the split, so visibility is checked first.
        ASSERT_TRUE(grid.isVisible()) << when;
        for (int c = 0; c < 4; ++c) {
            // The split uses integer division. A 420-pixel grid gives (420 - 20) / 4 = 100 per
            // column, and a 423-pixel grid gives 100 as well.
            EXPECT_EQ(grid.columnWidth(c), (grid.width() - 20) / 4) << when << ", column " << c;
        }
    }
};

// The editing grid lies where the picture grid lies: its columns follow its own width, not the
// width the hidden picture grid had when it was last laid out.
TEST_F(ZoneWidgetsTest, TheShownGridsColumnsFollowItsWidth) {
    // The settings folder may not exist yet in the test home. Binary mode keeps the written \r\n
    // line ends byte for byte.
    std::filesystem::create_directories(
        std::filesystem::path(SettingsFile::DefaultPath()).parent_path());
    std::ofstream(SettingsFile::DefaultPath(), std::ios::binary)
        << "[Kestrova]\r\nLastUsername=alice\r\n";
    auto form = ShowForm();  // nothing chosen yet: the editing grid shows from the start
    ASSERT_TRUE(Find<QTableView>(*form, "zoneGrid")->isVisible());
    ExpectColumnsSplit(*Find<QTableView>(*form, "zoneGrid"), "at the start");

    // Widening the window while editing must re-split the visible zone grid.
    form->window()->resize(form->window()->width() + 120, form->window()->height());
    QApplication::processEvents();
    ExpectColumnsSplit(*Find<QTableView>(*form, "zoneGrid"), "after a resize while editing");

    // Leaving editing shows the picture grid, which must get its own correct split.
    Click(Button(Find<QFrame>(*form, "pager"), "取消返回"));
    ExpectColumnsSplit(*Find<QTableView>(*form, "pictureGrid"), "back in the picture grid");
    // Narrowing while the zone grid is hidden. Re-entering editing must then split by the zone
    // grid's current width and not keep widths from before.
    form->window()->resize(form->window()->width() - 200, form->window()->height());
    QApplication::processEvents();
    Click(Button(Find<QFrame>(*form, "pager"), "增减我的图片"));
    ExpectColumnsSplit(*Find<QTableView>(*form, "zoneGrid"),
                       "editing again after a resize while viewing");
}

TEST_F(ZoneWidgetsTest, TheZoneButtonTicksAndSubmitsThroughTheWidgets) {
    auto form = ShowForm();
    // Sets the user that the fake login port reports before the zone button is pressed.
    ports.zoneLogin.user = "alice";
    Click(Button(Find<QWidget>(*form, "categoryBar"), "进入自选专区"));

    // Entering the zone does several things at once. It swaps the grids, ticks the hidden mode
    // check box and greets the user in the second status panel. It also gives the pager four
    // editing buttons and removes "全部".
    EXPECT_TRUE(Find<QTableView>(*form, "zoneGrid")->isVisible());
    EXPECT_FALSE(Find<QTableView>(*form, "pictureGrid")->isVisible());
    EXPECT_TRUE(Find<QCheckBox>(*form, "zoneModeCheck")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*form, "zoneModeCheck")->isVisible());
    EXPECT_EQ(Find<QLabel>(*form, "statusPanel2")->text(), QString::fromUtf8("欢迎您， alice"));
    for (const char* caption : {"增减我的图片", "全部清除", "提交修改", "取消返回"}) {
        EXPECT_NE(Button(Find<QFrame>(*form, "pager"), caption), nullptr) << caption;
    }
    EXPECT_EQ(Button(Find<QFrame>(*form, "pager"), "全部"), nullptr);

    // A left press on A2 ticks it: red and bold at once; a caption does not tick.
    QAbstractItemModel* grid = Find<QTableView>(*form, "zoneGrid")->model();
    // Row 0, column 2 is cell 2, picture A2. Its text joins the first two bar fields with two
    // blanks.
    const QModelIndex a2 = grid->index(0, 2);
    EXPECT_EQ(a2.data().toString(), QString::fromUtf8("A2  春雨"));
    // An unticked picture cell starts black.
    EXPECT_EQ(a2.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    QTest::mouseClick(Find<QTableView>(*form, "zoneGrid")->viewport(), Qt::LeftButton, {},
                      Find<QTableView>(*form, "zoneGrid")->visualRect(a2).center());
    EXPECT_EQ(a2.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(a2.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(Find<QTableView>(*form, "zoneGrid")->currentIndex(), a2);
    // Pressing the caption at cell 0 leaves it grey (128, 128, 128), because a caption cannot be
    // ticked.
    QTest::mouseClick(Find<QTableView>(*form, "zoneGrid")->viewport(), Qt::LeftButton, {},
                      Find<QTableView>(*form, "zoneGrid")->visualRect(grid->index(0, 0)).center());
    EXPECT_EQ(grid->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));

    // Submitting returns to the picture grid. The grid now holds only the ticked A2, at cell 0,
    // and cell 1 is empty.
    Click(Button(Find<QFrame>(*form, "pager"), "提交修改"));
    EXPECT_FALSE(Find<QTableView>(*form, "zoneGrid")->isVisible());
    EXPECT_TRUE(Find<QTableView>(*form, "pictureGrid")->isVisible());
    EXPECT_EQ(Find<QTableView>(*form, "pictureGrid")->model()->index(0, 0).data().toString(),
              QString::fromUtf8("A2  春雨"));
    EXPECT_EQ(Find<QTableView>(*form, "pictureGrid")->model()->index(0, 1).data().toString(),
              QString());

    // The fake message port answers yes to any yes/no question raised while leaving.
    ports.messages.answerYes = true;
    Click(Button(Find<QWidget>(*form, "categoryBar"), "退出专区"));
    // After leaving, the mode check box is cleared, the greeting is empty, and the enter and "全部"
    // buttons are back. The picture grid shows the whole category again, with A1 at cell 1.
    EXPECT_FALSE(Find<QCheckBox>(*form, "zoneModeCheck")->isChecked());
    EXPECT_EQ(Find<QLabel>(*form, "statusPanel2")->text(), QString());
    EXPECT_NE(Button(Find<QWidget>(*form, "categoryBar"), "进入自选专区"), nullptr);
    EXPECT_NE(Button(Find<QFrame>(*form, "pager"), "全部"), nullptr);
    EXPECT_EQ(Find<QTableView>(*form, "pictureGrid")->model()->index(0, 1).data().toString(),
              QString::fromUtf8("A1  夏天"));
    // No error reached the message port during the whole walk.
    EXPECT_TRUE(ports.messages.errors.empty());
}

}  // namespace
}  // namespace kestrova
