#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "net/CurlTransport.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "tests/support/WindowFixture.h"
#include "ui/window/MainWindow.h"

namespace kestrova {
namespace {

class MainWindowTest : public testing::WindowFixture {
  protected:
    MainWindowTest() {
        Configuration("建筑|jz|.jpg,机械设备|jx|.jpg");
        Document("qv/Page0.dat", "0\t【一月】,1\tA1|甲|2026-12-01,2\tA2|乙|-1\r\n1\r\n");
        Document("qv/Changer0.dat", "s1\r\n7\r\n2026-12-16 06:50\r\n1\r\n");
    }
};

TEST_F(MainWindowTest, OpensWithItsTabsPanelsAndStatusBar) {
    MainWindow form(Window());
    state->StartUp();
    form.SyncFromState();
    form.show();
    QApplication::processEvents();

    EXPECT_EQ(form.frameGeometry().size(), QSize(963, 742)) << "the stated size is the outer one";
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("图库Kestrova欢迎您的光临"));
    ASSERT_GE(form.PageControl1->count(), 2);
    EXPECT_EQ(form.PageControl1->tabText(0), QString::fromUtf8("图库模式"));
    EXPECT_EQ(form.PageControl1->tabText(1), QString::fromUtf8("软件模式"));
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);

    EXPECT_EQ(form.Panel1->height(), 49);
    EXPECT_EQ(form.Panel2->height(), 61);
    EXPECT_EQ(form.Panel3->height(), 41);
    EXPECT_EQ(form.Panel4->width(), 241);
    EXPECT_EQ(form.Panel2->palette().color(QPalette::Window), QColor(98, 154, 238));
    EXPECT_EQ(form.Label3->geometry(), QRect(528, 8, 382, 30));
    EXPECT_EQ(form.Label8->geometry(), QRect(528, 8, 382, 41));
    EXPECT_EQ(form.lblNews->text(), QString::fromUtf8("图库最新上传"));

    EXPECT_EQ(form.StatusBar1->height(), 19);
    const int widths[] = {200, 150, 300};
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form.StatusPanels[i]->x(), left);
        left += widths[i];
    }
    EXPECT_EQ(form.StatusPanel3->x(), 650);
    EXPECT_EQ(form.StatusPanel3->width(), 500);
    EXPECT_EQ(form.ProgressBar1->parentWidget(), form.StatusPanel3);
    EXPECT_EQ(form.ProgressBar1->width(), 485);
    EXPECT_EQ(form.StatusPanels[0]->text(), QString::fromUtf8("最后更新: 2026-12-16 06:50"));
    EXPECT_EQ(form.Label3->text(), QString::fromUtf8("tip t"));
    EXPECT_EQ(form.SGMain->model()->rowCount(), 1);
    EXPECT_EQ(form.SGMain->model()->index(0, 1).data().toString(), QString::fromUtf8("A1  甲"));
    EXPECT_EQ(form.TopList->model()->rowCount(), 1);
    ASSERT_EQ(form.CategoryBar->findChildren<QPushButton*>().size(), 3);
    EXPECT_EQ(form.Panel6->findChildren<QPushButton*>().size(), 2);  // 全部 and 第1页

    EXPECT_FALSE(form.ChkSelf->isVisible());
    EXPECT_EQ(form.ChkChinese->text(), QString::fromUtf8("中文名下载"));
    EXPECT_FALSE(form.ChkChinese->isChecked());
    EXPECT_TRUE(form.ChkPlaySnd->isChecked());
    EXPECT_EQ(form.ChkPlaySnd->x(), form.frameGeometry().width() - 100);
    EXPECT_TRUE(form.BtnCMCC->isChecked());
    EXPECT_TRUE(form.RadioButton1->isChecked());
    form.EnsureSoftwareTab();
    EXPECT_TRUE(form.BtnCMCCSoft->isChecked());
    EXPECT_TRUE(form.RadioButton6->isChecked());
    EXPECT_EQ(form.SGMain->model()->columnCount(), 4);
}

// The right end of the category bar: the search box, then "保存到:", the read-only save folder
// box and the flat "浏览", each at its place in one panel ending with the bar.
TEST_F(MainWindowTest, TheSaveFolderBoxAndBrowseStandAtTheRightOfTheCategoryBar) {
    MainWindow form(Window());
    state->StartUp();
    form.SyncFromState();
    form.show();
    QApplication::processEvents();

    QLabel* label = nullptr;
    for (QLabel* l : form.Panel3->findChildren<QLabel*>()) {
        if (l->text() == QString::fromUtf8("保存到:")) {
            label = l;
        }
    }
    ASSERT_NE(label, nullptr);
    QWidget* panel = label->parentWidget();
    EXPECT_EQ(label->pos(), QPoint(231, 13));
    EXPECT_EQ(form.EdtSavePath->parentWidget(), panel);
    EXPECT_EQ(form.EdtSavePath->geometry(), QRect(285, 9, 100, 21));
    EXPECT_TRUE(form.EdtSavePath->isReadOnly());
    EXPECT_EQ(form.BtnBrowse->parentWidget(), panel);
    EXPECT_EQ(form.BtnBrowse->text(), QString::fromUtf8("浏览"));
    EXPECT_EQ(form.BtnBrowse->geometry(), QRect(394, 8, 52, 22));
    EXPECT_TRUE(form.BtnBrowse->isFlat());
    EXPECT_EQ(panel->mapTo(form.Panel3, QPoint(panel->width(), 0)).x(), form.Panel3->width())
        << "the panel ends with the bar";
    EXPECT_EQ(form.Edit1->parentWidget(), panel);
    EXPECT_EQ(form.Edit1->width(), 100);
    EXPECT_LE(form.BtnSearch->geometry().right(), label->x()) << "the search box stands left";
}

TEST_F(MainWindowTest, ClicksGoThroughTheStateAndResizingSplitsTheGrid) {
    MainWindow form(Window());
    state->StartUp();
    form.SyncFromState();
    form.show();
    form.RadioButton2->click();
    form.BtnCNC->click();
    EXPECT_EQ(state->ServerIndex, 4);
    form.ChkChinese->click();
    EXPECT_TRUE(state->options.ChineseName());

    form.resize(1200, 800);
    QApplication::processEvents();
    EXPECT_EQ(form.SGMain->columnWidth(0), (form.SGMain->width() - 20) / 4);
    EXPECT_EQ(form.ChkChinese->x(), form.frameGeometry().width() - 200);
}

}  // namespace
}  // namespace kestrova
