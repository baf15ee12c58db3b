#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// Which click handler a strip button runs; the view dispatches on it.
enum class StripHandler {
    None,
    BtnCateClick,
    BtnSoftCateClick,
    BtnPageClick,
    BtnSelectModifyClick,
    BtnSelectClearClick,
    BtnSelectSubmitClick,
    BtnSelectReturnClick,
    BtnSelectAllClick,
};

// A flat speed button on one of the window's strips (category bar, pager, software tab).
struct StripButton {
    std::string caption;  // GBK
    int tag = 0;
    bool down = false;
    StripHandler handler = StripHandler::None;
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
//
// The strip counts its changes, so that a view redraws nothing while nothing changed and, when
// something did, only the buttons that changed: a bar of thousands of buttons costs nothing at
// a timer tick. A button's place is fixed once it is added; its caption may change (the zone
// button's does with zone mode).
class ButtonStrip {
  public:
    const std::vector<StripButton>& buttons() const { return buttons_; }
    std::size_t size() const { return buttons_.size(); }
    const StripButton& operator[](std::size_t i) const { return buttons_[i]; }

    void Clear();
    // A request to make a group-0 button down is ignored; a down button releases its group.
    void Add(StripButton button);
    void Press(std::size_t index);
    void SetDown(std::size_t index, bool down);
    // The caption's colour (red, else black) and weight.
    void SetLook(std::size_t index, bool red, bool bold);
    void SetCaption(std::size_t index, std::string_view caption);

    // Grows with every change of the strip.
    std::uint64_t revision() const { return revision_; }
    // Changes whenever buttons are added or removed, so a view knows to rebuild its widgets.
    std::uint64_t layoutRevision() const { return layoutRevision_; }
    // The revision at which a button last changed (it was added, went up or down, changed its
    // look): a view that has shown an older revision redraws it.
    std::uint64_t ChangedAt(std::size_t index) const { return changedAt_[index]; }

  private:
    void Changed(std::size_t index);

    std::vector<StripButton> buttons_;
    std::vector<std::uint64_t> changedAt_;
    std::uint64_t revision_ = 0;
    std::uint64_t layoutRevision_ = 0;
};

}  // namespace kestrova
