/*
 * Checks that StripView mirrors a ButtonStrip into push buttons on a host widget, and that each
 * Sync redraws only the buttons whose state changed. The test overwrites the widgets' texts as
 * marks, changes the strip, syncs, and reads which marks survive. The click handler calls Sync
 * itself, as the window does after every handler.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "presentation/ButtonStrip.h"
#include "ui/window/StripView.h"

namespace kestrova {
namespace {

// Fixes width at 40 and font size at 13, so only caption, left edge and group vary between the
// buttons here.
StripButton Button(const char* caption, int left, int group) {
    StripButton b;
    b.caption = caption;
    b.left = left;
    b.width = 40;
    b.group = group;
    b.fontPixels = 13;
    return b;
}

TEST(StripViewTest, ASyncRedrawsOnlyTheButtonsThatChanged) {
    QWidget host;
    ButtonStrip strip;
    strip.Add(Button("a", 5, 1));
    strip.Add(Button("b", 50, 1));
    strip.Add(Button("c", 95, 0));
    strip.Press(0);
    int clicks = 0;
    StripView view(&host, strip, [&](std::size_t) {
        ++clicks;
        view.Sync();  // what the window does after every handler
    });
    view.Sync();
    ASSERT_EQ(view.widgets().size(), 3u);
    EXPECT_EQ(view.widgets()[1]->text(), "b");
    EXPECT_TRUE(view.widgets()[0]->isChecked());

    // Marks left on the widgets show which of them a sync touches.
    for (QPushButton* w : view.widgets()) {
        w->setText("untouched");
    }
    view.Sync();
    for (QPushButton* w : view.widgets()) {
        EXPECT_EQ(w->text(), "untouched") << "nothing changed, nothing redrawn";
    }

    // The look is read back as bold, red button text on widget 1 only; widget 0's font stays
    // plain.
    strip.SetLook(1, true, true);
    view.Sync();
    EXPECT_TRUE(view.widgets()[1]->font().bold());
    EXPECT_EQ(view.widgets()[1]->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_FALSE(view.widgets()[0]->font().bold());

    strip.Press(1);
    view.Sync();
    EXPECT_FALSE(view.widgets()[0]->isChecked());
    EXPECT_TRUE(view.widgets()[1]->isChecked());

    // Pressing the down button again changes nothing in the strip; the widget stays down.
    view.widgets()[1]->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(view.widgets()[1]->isChecked());
    EXPECT_EQ(view.widgets()[2]->text(), "untouched");

    strip.Clear();
    strip.Add(Button("d", 5, 1));
    strip.Add(Button("beyond any screen", kStripReach, 1));
    view.Sync();
    ASSERT_EQ(view.widgets().size(), 2u);
    EXPECT_EQ(view.widgets()[0]->text(), "d");
    // A button placed at kStripReach keeps its slot in widgets() but gets no widget, so the slot
    // holds a null pointer.
    EXPECT_EQ(view.widgets()[1], nullptr);
}

}  // namespace
}  // namespace kestrova
