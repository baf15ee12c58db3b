/*
 * Checks the two counters of ButtonStrip. revision rises on any change a view must redraw, and
 * each button's ChangedAt stamp tells which buttons changed. layoutRevision rises only when
 * buttons are added or cleared. Each case builds a fresh strip, notes both counters, applies one
 * change and collects the buttons whose stamp passed the old revision. The rows show that pressing
 * a button releases the down button of its group, that a group-0 press changes nothing, and that a
 * repeated look or an out-of-range index changes nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "presentation/ButtonStrip.h"

namespace kestrova {
namespace {

// Three buttons of group 1 (the first down) and one of group 0.
ButtonStrip MakeStrip() {
    ButtonStrip strip;
    for (int i = 0; i < 4; ++i) {
        StripButton b;
        b.tag = i;
        b.group = i < 3 ? 1 : 0;
        // Button 0 starts down. Pressing button 2 must therefore release it, which is why that row
        // expects {0, 2}.
        b.down = i == 0;
        strip.Add(b);
    }
    return strip;
}

TEST(ButtonStripTest, CountsTheChangesOfEachButton) {
    struct Case {
        const char* name;
        std::function<void(ButtonStrip&)> change;
        std::set<std::size_t> changed;  // the buttons a view must redraw
    } cases[] = {
        {"pressing the down button again", [](ButtonStrip& s) { s.Press(0); }, {}},
        {"pressing another of its group", [](ButtonStrip& s) { s.Press(2); }, {0, 2}},
        {"pressing a group-0 button", [](ButtonStrip& s) { s.Press(3); }, {}},
        {"releasing the down button", [](ButtonStrip& s) { s.SetDown(0, false); }, {0}},
        {"a new look", [](ButtonStrip& s) { s.SetLook(1, true, true); }, {1}},
        {"the same look again", [](ButtonStrip& s) { s.SetLook(1, false, false); }, {}},
        {"a button past the end", [](ButtonStrip& s) { s.SetLook(9, true, true); }, {}},
    };
    for (const Case& c : cases) {
        // A fresh strip per row keeps one row's change from moving the counters the next row
        // reads.
        ButtonStrip strip = MakeStrip();
        const std::uint64_t revision = strip.revision();
        const std::uint64_t layout = strip.layoutRevision();
        c.change(strip);
        std::set<std::size_t> changed;
        for (std::size_t i = 0; i < strip.size(); ++i) {
            // A button counts as changed when its stamp is newer than the revision read before the
            // change.
            if (strip.ChangedAt(i) > revision) {
                changed.insert(i);
            }
        }
        EXPECT_EQ(changed, c.changed) << c.name;
        // revision moves exactly when at least one button changed, so an unchanged revision tells
        // a view it can skip redrawing.
        EXPECT_EQ(strip.revision() == revision, c.changed.empty()) << c.name;
        EXPECT_EQ(strip.layoutRevision(), layout) << c.name << ": the same widgets serve";
    }
}

TEST(ButtonStripTest, AddingOrClearingButtonsChangesTheLayout) {
    ButtonStrip strip = MakeStrip();
    // Both adding and clearing are checked. Each raises layoutRevision to the same value as
    // revision, so a view that follows only revision still redraws after a layout change.
    for (const std::function<void()>& change : std::vector<std::function<void()>>{
             [&] { strip.Add(StripButton()); }, [&] { strip.Clear(); }}) {
        const std::uint64_t layout = strip.layoutRevision();
        change();
        EXPECT_GT(strip.layoutRevision(), layout);
        EXPECT_EQ(strip.layoutRevision(), strip.revision());
    }
}

}  // namespace
}  // namespace kestrova
