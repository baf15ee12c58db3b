/*
 * Tests of the main form's software tab: the sizes and places of its columns and controls, a wheel
 * over its category tabs, how the current tab is drawn, the queue's splitter, the save-folder file
 * view, and a tab built only when it is needed. Most tests call ShowSoftwareTab, which switches
 * pageTabs to the tab and lets events run. The last two build a MainWindow by hand, so they can
 * watch the tab come into being. The file view fills from a listing thread, so ListedNames polls
 * it against a five-second clock rather than reading it once.
 */
#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QWindow>

#include "platform/GbkCodec.h"
#include "tests/support/FindWidget.h"
#include "tests/support/FormFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WaitFor.h"
#include "ui/window/CategoryTabBar.h"
#include "ui/window/MainWindow.h"

namespace kestrova {
namespace {

using testing::Find;

class SoftwareTabWidgetsTest : public testing::FormFixture {
  protected:
    SoftwareTabWidgetsTest() {
        Configuration("建筑|jz|.jpg");
        Document("qv/Page0.dat", "0\tA0|甲|2010,1\tA1|乙|2011\r\n0,1\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n1\r\n");
    }
    // Choosing the tab is what builds and shows its widgets, as the last test checks. The event
    // pass lets them lay out before any size is read.
    std::unique_ptr<MainWindow> ShowSoftwareTab() {
        auto form = ShowForm();
        Find<QTabWidget>(*form, "pageTabs")->setCurrentIndex(WindowFramePanel::SoftwareTab);
        QApplication::processEvents();
        return form;
    }
    // The file view's names once its listing thread has delivered them, sorted as shown.
    static QStringList ListedNames(const MainWindow& form, int atLeast) {
        // Polls for at most five seconds, running 50 ms of events per pass and rereading every row
        // under the view's root index each time. It stops early once atLeast names are there;
        // otherwise it returns whatever the last pass found, so callers compare the result rather
        // than trust the count. With atLeast 0 it returns after one pass.
        QElapsedTimer waited;
        waited.start();
        QStringList names;
        while (waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            names.clear();
            const QAbstractItemModel* model = Find<QTreeView>(form, "saveFolderFiles")->model();
            const QModelIndex root = Find<QTreeView>(form, "saveFolderFiles")->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r) {
                names << model->index(r, 0, root).data().toString();
            }
            if (names.size() >= atLeast) {
                break;
            }
        }
        return names;
    }
};

TEST_F(SoftwareTabWidgetsTest, TheColumnsStandAtTheirWidths) {
    auto form = ShowSoftwareTab();
    EXPECT_EQ(Find<QFrame>(*form, "softwareListColumn")->width(), 393);
    EXPECT_EQ(Find<QFrame>(*form, "softwareOptionsColumn")->width(), 185);
    EXPECT_EQ(Find<QFrame>(*form, "queueColumn")->width(), 184);
    // The list column's right edge is its own x of 393 mapped into the tab. The options column
    // must start 4 pixels past it, the width of the splitter handle between them.
    const int listRight = Find<QFrame>(*form, "softwareListColumn")
                              ->mapTo(Find<QWidget>(*form, "softwareTab"), QPoint(393, 0))
                              .x();
    EXPECT_EQ(Find<QFrame>(*form, "softwareOptionsColumn")
                      ->mapTo(Find<QWidget>(*form, "softwareTab"), QPoint(0, 0))
                      .x() -
                  listRight,
              4)
        << "the splitter between the list and the options";
    EXPECT_EQ(Find<CategoryTabBar>(*form, "softwareCategoryTabs")->height(), 22);
    EXPECT_EQ(Find<QFrame>(*form, "softwareOptionsPanel")->height(), 240);
    QApplication::processEvents();
    EXPECT_EQ(Find<QTreeWidget>(*form, "queueList")->height(), 240);
    EXPECT_EQ(Find<QPushButton>(*form, "softwareRefreshButton")->pos(), QPoint(47, 32));
    EXPECT_EQ(Find<QCheckBox>(*form, "autoOpenCheck")->pos(), QPoint(32, 99));
    EXPECT_EQ(Find<QCheckBox>(*form, "autoQueueCheck")->pos(), QPoint(32, 139));
    EXPECT_TRUE(Find<QCheckBox>(*form, "autoDownloadCheck")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*form, "autoDownloadCheck")->isVisible());
    EXPECT_EQ(Find<QPushButton>(*form, "saveFolderButton")->size(), QSize(265, 27));
    EXPECT_EQ(Find<QPushButton>(*form, "saveFolderButton")->text(),
              QString::fromUtf8("选择保存目录"));
    EXPECT_EQ(Find<QTreeView>(*form, "softwareLatestList")->columnWidth(0), 177);
    EXPECT_EQ(Find<QTreeView>(*form, "softwareLatestList")->columnWidth(1), 130);
}

// A wheel turned over the category tabs neither switches nor reloads a category: it goes on to
// the window, whose own wheel scrolls the grid shown on the picture tab.
TEST_F(SoftwareTabWidgetsTest, TheWheelOverTheCategoryTabsGoesOnToTheWindow) {
    // Two categories. Category 0's page holds 200 cells, so the picture grid has room to scroll.
    // Category 1's page is served but counted below, so any fetch of it shows up.
    Configuration("建筑|jz|.jpg,机械|jx|.jpg");
    std::string page;
    for (int i = 0; i < 200; ++i) {
        // Each cell is the index, a tab, then "A" with the index and two bar-separated fields;
        // cells after the first are joined by a comma.
        page += (i ? "," : "") + std::to_string(i) + "\tA" + std::to_string(i) + "|甲|2010";
    }
    Document("qv/Page0.dat", page + "\r\n0\r\n");
    Document("qv/Page1.dat", "0\tB0|乙|2011\r\n0\r\n");
    Document("qv/Changer1.dat", "s\r\n1\r\nt\r\n1\r\n");
    auto form = ShowSoftwareTab();
    ASSERT_EQ(Find<CategoryTabBar>(*form, "softwareCategoryTabs")->count(), 2);
    // Counts the server requests for category 1's page; the test takes any such request as a
    // switch or reload.
    const auto fetchesOfCategory1 = [this] {
        int fetches = 0;
        for (const RequestRecord& request : server->Requests()) {
            fetches += request.path == "qv/Page1.dat";
        }
        return fetches;
    };
    ASSERT_EQ(Find<QTableView>(*form, "pictureGrid")->verticalScrollBar()->value(), 0);

    // One notch towards the user, from the window system, over tab 0.
    QWindow* window = topLevel.windowHandle();
    const QPoint over =
        Find<CategoryTabBar>(*form, "softwareCategoryTabs")
            ->mapTo(&topLevel,
                    Find<CategoryTabBar>(*form, "softwareCategoryTabs")->tabRect(0).center());
    // The event goes in through the window system interface, at the tab's centre mapped into the
    // top-level window, so Qt routes it to the widget under that point just as it would a real
    // wheel.
    QWindowSystemInterface::handleWheelEvent(window, over, topLevel.mapToGlobal(over), QPoint(),
                                             QPoint(0, -kWheelNotch));
    QWindowSystemInterface::flushWindowSystemEvents();
    QApplication::processEvents();

    EXPECT_EQ(Find<CategoryTabBar>(*form, "softwareCategoryTabs")->currentIndex(), 0);
    EXPECT_EQ(state->CatalogueState().CurrentCategory, 0);
    EXPECT_EQ(fetchesOfCategory1(), 0) << "no reload";
    // One notch moves the picture grid's scroll bar from 0 to 1.
    EXPECT_EQ(Find<QTableView>(*form, "pictureGrid")->verticalScrollBar()->value(), 1)
        << "the window's wheel ran";
}

// The current category's tab is drawn unlike the others, wherever the choice moves.
TEST_F(SoftwareTabWidgetsTest, TheCurrentCategorysTabStandsOut) {
    Configuration("建筑|jz|.jpg,机械|jx|.jpg,电气|dq|.jpg");
    for (int c = 1; c < 3; ++c) {
        Document("qv/Page" + std::to_string(c) + ".dat", "0\tB0|乙|2011\r\n0\r\n");
        Document("qv/Changer" + std::to_string(c) + ".dat", "s\r\n1\r\nt\r\n1\r\n");
    }
    auto form = ShowSoftwareTab();
    CategoryTabBar* tabs = Find<CategoryTabBar>(*form, "softwareCategoryTabs");
    ASSERT_EQ(tabs->count(), 3);
    // A tab's face: a point inside its left padding, clear of the caption.
    const auto face = [tabs](int tab) {
        // The whole bar is grabbed each time, so the colour sampled reflects how the tabs are
        // drawn after the latest switch.
        const QImage drawn = tabs->grab().toImage();
        const QRect r = tabs->tabRect(tab);
        return drawn.pixelColor(r.left() + 3, r.bottom() - 3);
    };
    // Tab 0 is current at the start, so only the move to 2 goes through setCurrentIndex. Both
    // passes then check that every other tab's face differs from the current one's.
    for (const int current : {0, 2}) {
        if (current != tabs->currentIndex()) {
            tabs->setCurrentIndex(current);  // as a click does: the category switches too
            QApplication::processEvents();
        }
        ASSERT_EQ(state->CatalogueState().CurrentCategory, current);
        const QColor chosen = face(current);
        for (int other = 0; other < 3; ++other) {
            if (other != current) {
                EXPECT_NE(face(other), chosen)
                    << "tab " << other << " beside the current " << current;
            }
        }
    }
}

// The queue starts 240 pixels high; its splitter makes it shorter or taller.
TEST_F(SoftwareTabWidgetsTest, TheQueueStartsAt240PixelsAndTheSplitterMovesIt) {
    auto form = ShowSoftwareTab();
    QApplication::processEvents();
    ASSERT_EQ(Find<QTreeWidget>(*form, "queueList")->height(), 240);
    // The queue's parent must be the splitter, and the queue is its first pane, as the setSizes
    // call below assumes.
    auto* split = qobject_cast<QSplitter*>(Find<QTreeWidget>(*form, "queueList")->parentWidget());
    ASSERT_NE(split, nullptr);
    // Keeping the panes' total fixed means setSizes changes only the division. For a total of 500,
    // say, the panes become 120 and 380, then 300 and 200.
    const int both = split->sizes().at(0) + split->sizes().at(1);
    for (const int queue : {120, 300}) {
        split->setSizes({queue, both - queue});  // as dragging the handle does
        QApplication::processEvents();
        EXPECT_EQ(Find<QTreeWidget>(*form, "queueList")->height(), queue);
    }
}

TEST_F(SoftwareTabWidgetsTest, TheFileViewListsTheChosenFolderAndFollowsIt) {
    testing::TemporaryFolder folder;
    // Two finished files, a dotted temporary ending in .kestrova-part, and a file inside a
    // subfolder; only the first two should be listed.
    folder.Write("b.jpg", "b");
    folder.Write("新图.jpg", "a");
    folder.Write(".b.jpg.Ab12Cd.kestrova-part", "partial");
    folder.Write("sub/inner.jpg", "x");
    auto form = ShowSoftwareTab();
    // The fake chooser returns this path when the button asks for a folder, and the line edit then
    // shows it.
    ports.folderChooser.answers = {folder.path().string()};
    Find<QPushButton>(*form, "saveFolderButton")->click();
    EXPECT_EQ(Find<QLineEdit>(*form, "saveFolderEdit")->text(),
              QString::fromStdString(folder.path().string()));
    EXPECT_EQ(ListedNames(*form, 2), (QStringList{"b.jpg", QString::fromUtf8("新图.jpg")}))
        << "files only, sorted, no temporaries, no subfolders";

    folder.Write("c.jpg", "c");  // a finished download appears by itself
    // Waits for a third name, the c.jpg just written.
    EXPECT_EQ(ListedNames(*form, 3).size(), 3);

    // Renaming in place: a plain new name only, never over another file.
    QAbstractItemModel* model = Find<QTreeView>(*form, "saveFolderFiles")->model();
    const QModelIndex b = model->index(0, 0);
    ASSERT_EQ(b.data().toString(), QStringLiteral("b.jpg"));
    // Each refused name leaves the file where it is: one climbing out of the folder, one into a
    // subfolder, the parent itself, and the name of a file already there.
    for (const char* refused : {"../b.jpg", "sub/b.jpg", "..", "c.jpg"}) {
        EXPECT_FALSE(model->setData(b, QString::fromUtf8(refused))) << refused;
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "b.jpg"));
    // A plain new name in Chinese is accepted, and the file itself moves to it.
    EXPECT_TRUE(model->setData(b, QString::fromUtf8("新名.jpg")));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "新名.jpg"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "b.jpg"));

    std::filesystem::remove(folder.path() / "c.jpg");  // a deleted file leaves by itself
    // Waited for by the clock: a listing pass returns as soon as no event is pending, so a
    // count of passes could end before the folder's watcher has seen the removal.
    QStringList names;
    (void)testing::WaitFor(
        [&] {
            names = ListedNames(*form, 0);
            return names.size() == 2;
        },
        std::chrono::seconds(5));
    // Left are the renamed 新名.jpg and the untouched 新图.jpg, in the order the view sorts them.
    EXPECT_EQ(names, (QStringList{QString::fromUtf8("新名.jpg"), QString::fromUtf8("新图.jpg")}));
}

// A file whose name is not UTF-8 is opened and deleted by its own name, not by the name shown.
TEST_F(SoftwareTabWidgetsTest, DoubleClickAndDeleteActOnANameThatIsNotUtf8) {
    testing::TemporaryFolder folder;
    const std::string gbkName = "\xB2\xE2\xCA\xD4.jpg";  // 测试.jpg in GBK
    folder.Write(gbkName, "g");
    auto form = ShowSoftwareTab();
    ports.folderChooser.answers = {folder.path().string()};
    Find<QPushButton>(*form, "saveFolderButton")->click();
    // Waits until the one file is listed.
    ASSERT_EQ(ListedNames(*form, 1).size(), 1);
    const QModelIndex row = Find<QTreeView>(*form, "saveFolderFiles")->model()->index(0, 0);
    // Making it current is what the Delete key below acts on.
    Find<QTreeView>(*form, "saveFolderFiles")->setCurrentIndex(row);

    const QRect cell = Find<QTreeView>(*form, "saveFolderFiles")->visualRect(row);
    // A double click: a press and release, then the second press, which the view reports.
    QTest::mouseClick(Find<QTreeView>(*form, "saveFolderFiles")->viewport(), Qt::LeftButton, {},
                      cell.center());
    QTest::mouseDClick(Find<QTreeView>(*form, "saveFolderFiles")->viewport(), Qt::LeftButton, {},
                       cell.center());
    // The opener gets the path built from the file's raw bytes, not from the text the view shows
    // for it.
    EXPECT_EQ(ports.fileOpener.opened,
              std::vector<std::string>{(folder.path() / gbkName).string()});

    // With the confirmation answered yes, exactly one question is asked and the file is removed by
    // its byte path.
    ports.messages.answerYes = true;
    QTest::keyClick(Find<QTreeView>(*form, "saveFolderFiles"), Qt::Key_Delete);
    EXPECT_EQ(ports.messages.questions.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / gbkName)) << "the file itself is gone";
}

// The window shows without the software tab's widgets; made afterwards, they show the state as
// it is then, whatever changed meanwhile.
TEST_F(SoftwareTabWidgetsTest, TheTabMadeAfterTheWindowShowsTheStateAsItIsThen) {
    testing::TemporaryFolder folder;
    folder.Write("b.jpg", "b");
    // The form is built by hand and shown without switching tabs, so the software tab is never
    // chosen and stays unbuilt.
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    topLevel.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.SoftwareTabBuilt());
    EXPECT_EQ(form.findChild<QTreeView*>("softwareLatestList"), nullptr);

    ports.folderChooser.answers = {folder.path().string()};
    // The picture tab's browse button takes the chooser's answer, and the save folder edit,
    // present before the software tab exists, shows it.
    Find<QPushButton>(form, "browseButton")
        ->click();  // the save folder changes meanwhile, on the picture tab
    EXPECT_EQ(Find<QLineEdit>(form, "saveFolderEdit")->text(),
              QString::fromStdString(folder.path().string()));

    // Building now must read the state as it stands: the speed labels equal the library tab's, the
    // latest list has both uploads, there is one category tab, and the file view lists the folder
    // chosen meanwhile.
    form.EnsureSoftwareTab();
    ASSERT_TRUE(form.SoftwareTabBuilt());
    EXPECT_EQ(Find<QLabel>(form, "softwareSpeed1")->text(),
              Find<QLabel>(form, "librarySpeed1")->text());
    EXPECT_EQ(Find<QTreeView>(form, "softwareLatestList")->model()->rowCount(), 2);
    EXPECT_EQ(Find<CategoryTabBar>(form, "softwareCategoryTabs")->count(), 1);
    EXPECT_EQ(Find<CategoryTabBar>(form, "softwareCategoryTabs")->tabText(0),
              QString::fromUtf8("建筑"));
    EXPECT_EQ(ListedNames(form, 1), QStringList{"b.jpg"}) << "the folder chosen meanwhile";
    EXPECT_FALSE(Find<QTreeView>(form, "softwareLatestList")->isVisible())
        << "the tab is still not the one shown";

    form.EnsureSoftwareTab();  // once only
    // A second call adds no second set of category tabs.
    EXPECT_EQ(Find<CategoryTabBar>(form, "softwareCategoryTabs")->count(), 1);
}

TEST_F(SoftwareTabWidgetsTest, ChoosingTheTabFirstMakesItAndShowsItsWidgets) {
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    topLevel.show();
    QApplication::processEvents();
    // Choosing the tab builds it on the spot, and the event pass then shows its widgets.
    Find<QTabWidget>(form, "pageTabs")->setCurrentIndex(WindowFramePanel::SoftwareTab);
    QApplication::processEvents();
    ASSERT_TRUE(form.SoftwareTabBuilt());
    EXPECT_TRUE(Find<QTreeView>(form, "softwareLatestList")->isVisible());
    EXPECT_TRUE(Find<QTreeView>(form, "saveFolderFiles")->isVisible());
    EXPECT_FALSE(Find<QCheckBox>(form, "autoDownloadCheck")->isVisible())
        << "the hidden box stays hidden";
    EXPECT_EQ(Find<QTreeView>(form, "softwareLatestList")->model()->rowCount(), 2);
}

}  // namespace
}  // namespace kestrova
