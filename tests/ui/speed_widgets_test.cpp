#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalBlocker>

#include "tests/support/WindowFixture.h"
#include "ui/window/MainWindow.h"

namespace kestrova {
namespace {

class SpeedWidgetsTest : public testing::WindowFixture {
  protected:
    SpeedWidgetsTest() {
        Configuration("建筑|jz|.jpg");
        Document("qv/Page0.dat", "0\tA0|甲|2026-12-01,1\tA1|乙|-1\r\n0\r\n");
        Document("qv/Changer0.dat", "s\r\n7\r\nt\r\n0\r\n");
        Document("qv/tsspeed.dat", "0123456789");
    }
    static QStringList Texts(QLabel* const (&labels)[3]) {
        return {labels[0]->text(), labels[1]->text(), labels[2]->text()};
    }
};

TEST_F(SpeedWidgetsTest, BothButtonsFillTheSelectedLibrarysLabelsOnBothTabs) {
    MainWindow form(Window());
    state->StartUp();
    form.SyncFromState();
    form.EnsureSoftwareTab();
    const QString unknown = QString::fromUtf8("速度未知");
    EXPECT_EQ(Texts(form.SpeedLabels), QStringList({unknown, unknown, unknown}));
    EXPECT_EQ(Texts(form.SoftSpeedLabels), QStringList({unknown, unknown, unknown}));
    EXPECT_EQ(form.BtnSpeedSoft->text(), QString::fromUtf8("测   速"));

    ports.clock.ticks = {0, 2000, 5000, 5000};
    form.RadioButton3->click();  // "图库3"
    form.BtnSpeed->click();
    const QStringList third({unknown, unknown, QStringLiteral("500 KB/s")});
    EXPECT_EQ(Texts(form.SpeedLabels), third);
    EXPECT_EQ(Texts(form.SoftSpeedLabels), third);

    form.RadioButton6->click();  // "图库1" on the software tab
    form.BtnSpeedSoft->click();
    const QStringList both({QStringLiteral("1000000 KB/s"), unknown, QStringLiteral("500 KB/s")});
    EXPECT_EQ(Texts(form.SpeedLabels), both);
    EXPECT_EQ(Texts(form.SoftSpeedLabels), both);
    EXPECT_TRUE(ports.messages.errors.empty());
}

TEST_F(SpeedWidgetsTest, OnlyAPanelThatChangedIsDrawnAgain) {
    MainWindow form(Window());
    state->StartUp();
    form.SyncFromState();
    form.EnsureSoftwareTab();
    ASSERT_TRUE(form.BtnCMCC->isChecked());
    {
        // A look the server panel did not make, left alone until that panel changes.
        const QSignalBlocker quiet(form.BtnCNC);
        form.BtnCNC->setChecked(true);
    }
    form.ChkAutoOpen->click();  // the queue panel's handler
    EXPECT_TRUE(form.BtnCNC->isChecked()) << "the server panel did not change";
    form.RadioButton2->click();  // the server panel's handler
    EXPECT_TRUE(form.BtnCMCC->isChecked()) << "the server panel is drawn again";
    EXPECT_FALSE(form.BtnCNC->isChecked());
}

TEST_F(SpeedWidgetsTest, TheAutoQueueBoxStartsUntickedAndGoesToTheState) {
    MainWindow form(Window());
    state->StartUp();
    form.SyncFromState();
    form.EnsureSoftwareTab();
    EXPECT_EQ(form.ChkAutoQueue->text(), QString::fromUtf8("自动下载新到图纸"));
    EXPECT_FALSE(form.ChkAutoQueue->isChecked());
    form.ChkAutoQueue->click();
    EXPECT_TRUE(state->queue.AutoQueue());
}

// The first network's server does not answer; the start-up failed over to the second's.
TEST_F(SpeedWidgetsTest, EachServerChoiceShowsTheHealthOfTheServerItWouldChoose) {
    table = std::make_unique<ServerTable>("127.0.0.1:1", catalogue.host());
    MainWindow form(Window());
    state->StartUp();
    form.SyncFromState();
    form.EnsureSoftwareTab();
    ASSERT_EQ(state->ServerIndex, 3);
    const auto failed = [](QAbstractButton* choice) { return !choice->icon().isNull(); };
    const QString deadTip = QString::fromUtf8(
        "服务器: 127.0.0.1:1\n上次应答: 无\n最近一次: 失败 (无应答)\n连续失败: 3 次");
    for (QAbstractButton* choice : {static_cast<QAbstractButton*>(form.BtnCMCC),
                                    static_cast<QAbstractButton*>(form.BtnCMCCSoft)}) {
        EXPECT_EQ(choice->toolTip(), deadTip);
        EXPECT_TRUE(failed(choice));
        EXPECT_EQ(choice->text(), QString::fromUtf8("电信服务器")) << "the caption stays";
    }
    for (QAbstractButton* choice : {static_cast<QAbstractButton*>(form.BtnCNC),
                                    static_cast<QAbstractButton*>(form.BtnCNCSoft)}) {
        EXPECT_TRUE(choice->toolTip().contains(QString::fromUtf8("最近一次: 成功")));
        EXPECT_FALSE(failed(choice));
    }
    // The library choices show the servers of the network the library tab's buttons choose.
    QRadioButton* const libraries[] = {form.RadioButton1, form.RadioButton2, form.RadioButton3,
                                       form.RadioButton6, form.RadioButton4, form.RadioButton5};
    for (QRadioButton* library : libraries) {
        EXPECT_EQ(library->toolTip(), deadTip) << library->text().toStdString();
        EXPECT_TRUE(failed(library));
    }
    form.BtnCNC->click();
    for (QRadioButton* library : libraries) {
        EXPECT_TRUE(library->toolTip().contains(QString::fromUtf8("最近一次: 成功")));
        EXPECT_FALSE(failed(library));
    }
    EXPECT_EQ(Texts(form.SpeedLabels), QStringList(3, QString::fromUtf8("速度未知")));
}

}  // namespace
}  // namespace kestrova
