#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrova {

// A flat speed button on one of the window's strips (category bar, pager, software tab).
struct StripButton {
    std::string caption;  // GBK
    int tag = 0;
    bool down = false;
    std::string handlerName;  // which click handler it runs
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 24;
    int group = 0;
    int fontPoints = 0;  // 0: the tab's font in pixels below
    int fontPixels = 0;
    bool red = false;  // caption colour: red, else black
    bool bold = false;
    bool visible = true;
};

// The buttons of one strip, with the grouping rule of flat speed buttons: pressing a button of
// a group other than 0 makes it the only one down in its group (and it stays down when pressed
// again); a button of group 0 never stays down.
class ButtonStrip {
  public:
    const std::vector<StripButton>& buttons() const { return buttons_; }
    std::size_t size() const { return buttons_.size(); }
    StripButton& operator[](std::size_t i) { return buttons_[i]; }
    const StripButton& operator[](std::size_t i) const { return buttons_[i]; }

    void Clear();
    // A request to make a group-0 button down is ignored; a down button releases its group.
    void Add(StripButton button);
    void Press(std::size_t index);
    void SetDown(std::size_t index, bool down);

    // Changes whenever buttons are added or removed, so a view knows to rebuild its widgets.
    int layoutRevision() const { return layoutRevision_; }

  private:
    std::vector<StripButton> buttons_;
    int layoutRevision_ = 0;
};

}  // namespace kestrova
