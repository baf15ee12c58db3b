/*
 * Drives a CategoryTabBar with direct mouse presses, arrow-button clicks and a wheel event, while
 * the fixture records each currentChanged index. The tests check that only a press on a different
 * tab emits a change, that out-of-range indices and an empty tab list are handled, and that scroll
 * arrows appear when tabs overflow the bar. They also check that setting the current tab again
 * keeps the scroll position, and that 50,000 tabs are set and drawn within two seconds.
 */
#include "ui/window/CategoryTabBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>
#include <chrono>
#include <vector>

namespace kestrova {
namespace {

// The press goes straight to the widget through sendEvent, so it is handled at once, with no
// release and no event-loop pass.
void PressAt(QWidget& widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Builds count distinct non-ASCII captions, each ending in its index.
QStringList Captions(int count) {
    QStringList captions;
    for (int i = 0; i < count; ++i) {
        captions << QString::fromUtf8("类别") + QString::number(i);
    }
    return captions;
}

class CategoryTabBarTest : public ::testing::Test {
  protected:
    CategoryTabBarTest() {
        // The fixed 200 by 22 size keeps the layout independent of platform defaults, so a hundred
        // captions overflow and the arrows appear.
        tabs_.setFixedSize(200, 22);
        QObject::connect(&tabs_, &CategoryTabBar::currentChanged,
                         [this](int index) { changes_.push_back(index); });
    }
    CategoryTabBar tabs_;
    std::vector<int> changes_;
};

TEST_F(CategoryTabBarTest, ATabIsChosenByAPressOnItAndSaysSoOnce) {
    tabs_.SetTabs({QString::fromUtf8("建筑"), QString::fromUtf8("电气"), "a"});
    tabs_.show();
    EXPECT_EQ(tabs_.count(), 3);
    EXPECT_EQ(tabs_.tabText(1), QString::fromUtf8("电气"));
    // Asking for the text past the last tab is expected to give an empty string, not a failure.
    EXPECT_EQ(tabs_.tabText(3), QString());
    EXPECT_EQ(tabs_.currentIndex(), 0);
    EXPECT_TRUE(changes_.empty()) << "setting the tabs says nothing";

    PressAt(tabs_, tabs_.tabRect(1).center());
    PressAt(tabs_, tabs_.tabRect(1).center());  // the current one again
    EXPECT_EQ(tabs_.currentIndex(), 1);
    EXPECT_EQ(changes_, std::vector<int>{1});

    // A press past the last tab, a blocked setCurrentIndex and the out-of-range index 7 must all
    // leave changes_ as it was; 7 also leaves the current tab at 2.
    PressAt(tabs_, QPoint(tabs_.tabRect(2).right() + 20, 10));  // beyond the last tab
    {
        const QSignalBlocker quiet(&tabs_);
        tabs_.setCurrentIndex(2);
    }
    tabs_.setCurrentIndex(7);
    EXPECT_EQ(tabs_.currentIndex(), 2);
    EXPECT_EQ(changes_, std::vector<int>{1});

    tabs_.SetTabs({});
    EXPECT_EQ(tabs_.count(), 0);
    EXPECT_EQ(tabs_.currentIndex(), -1);
}

TEST_F(CategoryTabBarTest, TabsBeyondTheEdgeAreReachedByScrolling) {
    tabs_.SetTabs(Captions(100));
    tabs_.show();
    const auto arrows = tabs_.findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    EXPECT_TRUE(arrows[0]->isVisible() && arrows[1]->isVisible());
    // The first arrow's x is taken as the right edge of the visible tabs for the checks below.
    const int viewRight = arrows[0]->x();
    EXPECT_EQ(tabs_.tabRect(0).left(), 0);

    tabs_.setCurrentIndex(99);
    EXPECT_LE(tabs_.tabRect(99).right(), viewRight) << "the current tab is scrolled into view";
    EXPECT_GE(tabs_.tabRect(99).left(), 0);

    tabs_.setCurrentIndex(0);
    EXPECT_EQ(tabs_.tabRect(0).left(), 0);
    arrows[1]->click();  // one tab on
    EXPECT_EQ(tabs_.tabRect(1).left(), 0);
    // A vertical delta of 120 is one wheel notch; the bar is expected to leave it unaccepted so it
    // propagates to the parent.
    QWheelEvent wheel(QPointF(10, 10), tabs_.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tabs_, &wheel);
    EXPECT_FALSE(wheel.isAccepted()) << "the wheel goes on to the window";
    EXPECT_EQ(tabs_.tabRect(1).left(), 0) << "and neither scrolls nor switches";
    EXPECT_EQ(tabs_.currentIndex(), 0);
    PressAt(tabs_, tabs_.tabRect(3).center());
    EXPECT_EQ(tabs_.currentIndex(), 3);
}

// The window sets the current tab after every event: the tab already current stays where the
// user scrolled it, as on a tab bar, rather than coming back into view at each poll.
TEST_F(CategoryTabBarTest, SettingTheCurrentTabAgainKeepsWhereTheUserScrolled) {
    tabs_.SetTabs(Captions(100));
    tabs_.show();
    const auto arrows = tabs_.findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    for (int i = 0; i < 5; ++i) {
        arrows[1]->click();
    }
    // Five clicks on the second arrow scroll five tabs on, so tab 0 now has a negative left edge.
    const int scrolled = tabs_.tabRect(0).left();
    ASSERT_LT(scrolled, 0);

    tabs_.setCurrentIndex(0);
    EXPECT_EQ(tabs_.tabRect(0).left(), scrolled);
    EXPECT_TRUE(changes_.empty());
}

// A tab bar that lays its tabs out at every insertion took a minute for 16,000 tabs.
TEST_F(CategoryTabBarTest, TensOfThousandsOfTabsAreSetAndDrawnAtOnce) {
    const QStringList captions = Captions(50000);
    tabs_.show();
    const auto start = std::chrono::steady_clock::now();
    tabs_.SetTabs(captions);
    tabs_.setCurrentIndex(49999);
    tabs_.repaint();
    QApplication::processEvents();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(tabs_.count(), 50000);
    EXPECT_GE(tabs_.tabRect(49999).left(), 0);
}

}  // namespace
}  // namespace kestrova
