/*
 * Tests of the speed labels, server buttons and queue options that the library and software tabs
 * of the main form share. Each test builds a TopLevelWindow and a MainWindow, starts the state,
 * syncs the widgets and calls EnsureSoftwareTab, so both tabs exist before any click. A speed test
 * from either tab's button fills the same three labels on both tabs, and a click redraws only the
 * panel whose state changed. The server and library choices show the health of the server each
 * would pick, as a tooltip and an icon.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalBlocker>

#include "tests/support/FindWidget.h"
#include "tests/support/WindowFixture.h"
#include "ui/window/MainWindow.h"
#include "ui/window/TopLevelWindow.h"

namespace kestrova {
namespace {

using testing::Find;

class SpeedWidgetsTest : public testing::WindowFixture {
  protected:
    SpeedWidgetsTest() {
        Configuration("建筑|jz|.jpg");
        Document("qv/Page0.dat", "0\tA0|甲|2026-12-01,1\tA1|乙|-1\r\n0\r\n");
        Document("qv/Changer0.dat", "s\r\n7\r\nt\r\n0\r\n");
        // tsspeed.dat is a ten-byte document served for the speed tests.
        Document("qv/tsspeed.dat", "0123456789");
    }
    // The three speed labels of a tab, by their role names' common start.
    static QStringList Texts(const QWidget& window, const QString& roles) {
        // The role plus 1, 2 and 3 names the labels, for example librarySpeed1 to librarySpeed3.
        QStringList texts;
        for (int i = 1; i <= 3; ++i) {
            texts << Find<QLabel>(window, roles + QString::number(i))->text();
        }
        return texts;
    }
};

TEST_F(SpeedWidgetsTest, BothButtonsFillTheSelectedLibrarysLabelsOnBothTabs) {
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    form.EnsureSoftwareTab();
    const QString unknown = QString::fromUtf8("速度未知");
    // Before any test, every label on both tabs reads 速度未知.
    EXPECT_EQ(Texts(form, "librarySpeed"), QStringList({unknown, unknown, unknown}));
    EXPECT_EQ(Texts(form, "softwareSpeed"), QStringList({unknown, unknown, unknown}));
    EXPECT_EQ(Find<QPushButton>(form, "softwareSpeedTestButton")->text(),
              QString::fromUtf8("测   速"));

    // The fake clock answers with these readings, and the 500 KB/s and 1000000 KB/s expected below
    // follow from them together with the served speed document.
    ports.clock.ticks = {0, 2000, 5000, 5000};
    Find<QRadioButton>(form, "library3Choice")->click();  // "图库3"
    Find<QPushButton>(form, "speedTestButton")->click();
    // Library 3's result lands in the third label of each tab; the other two stay unknown.
    const QStringList third({unknown, unknown, QStringLiteral("500 KB/s")});
    EXPECT_EQ(Texts(form, "librarySpeed"), third);
    EXPECT_EQ(Texts(form, "softwareSpeed"), third);

    Find<QRadioButton>(form, "softwareLibrary1Choice")->click();  // "图库1" on the software tab
    Find<QPushButton>(form, "softwareSpeedTestButton")->click();
    // The software tab's test of library 1 fills the first label on both tabs and keeps library
    // 3's earlier result.
    const QStringList both({QStringLiteral("1000000 KB/s"), unknown, QStringLiteral("500 KB/s")});
    EXPECT_EQ(Texts(form, "librarySpeed"), both);
    EXPECT_EQ(Texts(form, "softwareSpeed"), both);
    // No measurement raised an error message.
    EXPECT_TRUE(ports.messages.errors.empty());
}

TEST_F(SpeedWidgetsTest, OnlyAPanelThatChangedIsDrawnAgain) {
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    form.EnsureSoftwareTab();
    ASSERT_TRUE(Find<QPushButton>(form, "telecomButton")->isChecked());
    {
        // A look the server panel did not make, left alone until that panel changes.
        const QSignalBlocker quiet(Find<QPushButton>(form, "netcomButton"));
        // The signal blocker keeps netcom's handler from running, so the state is untouched and
        // the server panel never drew this look.
        Find<QPushButton>(form, "netcomButton")->setChecked(true);
    }
    Find<QCheckBox>(form, "autoOpenCheck")->click();  // the queue panel's handler
    EXPECT_TRUE(Find<QPushButton>(form, "netcomButton")->isChecked())
        << "the server panel did not change";
    Find<QRadioButton>(form, "library2Choice")->click();  // the server panel's handler
    EXPECT_TRUE(Find<QPushButton>(form, "telecomButton")->isChecked())
        << "the server panel is drawn again";
    EXPECT_FALSE(Find<QPushButton>(form, "netcomButton")->isChecked());
}

TEST_F(SpeedWidgetsTest, TheAutoQueueBoxStartsUntickedAndGoesToTheState) {
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    form.EnsureSoftwareTab();
    EXPECT_EQ(Find<QCheckBox>(form, "autoQueueCheck")->text(),
              QString::fromUtf8("自动下载新到图纸"));
    // The box starts unticked, and one click sets AutoQueue in the state.
    EXPECT_FALSE(Find<QCheckBox>(form, "autoQueueCheck")->isChecked());
    Find<QCheckBox>(form, "autoQueueCheck")->click();
    EXPECT_TRUE(state->Queue().AutoQueue());
}

// The first network's server does not answer; the start-up failed over to the second's.
TEST_F(SpeedWidgetsTest, EachServerChoiceShowsTheHealthOfTheServerItWouldChoose) {
    // The first server is an address nothing answers and the second is the catalogue's host, so
    // start-up has to fail over.
    table = std::make_unique<ServerTable>("127.0.0.1:1", catalogue.host());
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    form.EnsureSoftwareTab();
    // Pins the index the state chose after failing over, before any tooltip is read.
    ASSERT_EQ(state->ServerIndex(), 3);
    // A failure shows as an icon on the choice; a server that answers leaves the icon empty.
    const auto failed = [](QAbstractButton* choice) { return !choice->icon().isNull(); };
    // The tooltip a dead server gives: its address, no answer yet, a last attempt that failed, and
    // three failures in a row.
    const QString deadTip = QString::fromUtf8(
        "服务器: 127.0.0.1:1\n上次应答: 无\n最近一次: 失败 (无应答)\n连续失败: 3 次");
    // The telecom buttons on both tabs point at the dead server, and their caption is left as it
    // was.
    for (QAbstractButton* choice :
         {static_cast<QAbstractButton*>(Find<QPushButton>(form, "telecomButton")),
          static_cast<QAbstractButton*>(Find<QPushButton>(form, "softwareTelecomButton"))}) {
        EXPECT_EQ(choice->toolTip(), deadTip);
        EXPECT_TRUE(failed(choice));
        EXPECT_EQ(choice->text(), QString::fromUtf8("电信服务器")) << "the caption stays";
    }
    // The netcom buttons on both tabs report the working server's last success.
    for (QAbstractButton* choice :
         {static_cast<QAbstractButton*>(Find<QPushButton>(form, "netcomButton")),
          static_cast<QAbstractButton*>(Find<QPushButton>(form, "softwareNetcomButton"))}) {
        EXPECT_TRUE(choice->toolTip().contains(QString::fromUtf8("最近一次: 成功")));
        EXPECT_FALSE(failed(choice));
    }
    // The library choices show the servers of the network the library tab's buttons choose.
    QRadioButton* const libraries[] = {Find<QRadioButton>(form, "library1Choice"),
                                       Find<QRadioButton>(form, "library2Choice"),
                                       Find<QRadioButton>(form, "library3Choice"),
                                       Find<QRadioButton>(form, "softwareLibrary1Choice"),
                                       Find<QRadioButton>(form, "softwareLibrary2Choice"),
                                       Find<QRadioButton>(form, "softwareLibrary3Choice")};
    for (QRadioButton* library : libraries) {
        EXPECT_EQ(library->toolTip(), deadTip) << library->text().toStdString();
        EXPECT_TRUE(failed(library));
    }
    // Choosing netcom on the library tab moves all six library choices, the software tab's
    // included, to the working server.
    Find<QPushButton>(form, "netcomButton")->click();
    for (QRadioButton* library : libraries) {
        EXPECT_TRUE(library->toolTip().contains(QString::fromUtf8("最近一次: 成功")));
        EXPECT_FALSE(failed(library));
    }
    // The health checks leave the speed labels alone, since no speed test has run.
    EXPECT_EQ(Texts(form, "librarySpeed"), QStringList(3, QString::fromUtf8("速度未知")));
}

}  // namespace
}  // namespace kestrova
