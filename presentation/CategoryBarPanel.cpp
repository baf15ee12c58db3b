/*
 * Builds and restyles the panel's three button strips from the catalogue. BuildCategoryBar makes
 * one category button and one hidden twin per configured name, plus a final zone button and twin.
 * It also writes each category's directory and suffix back into the catalogue. BuildPager appends
 * page buttons without clearing, so the pager must be emptied before it; ShowZoneEditingButtons
 * clears it itself. The Show*Look methods change only down state, colour and weight through
 * ButtonStrip, so views redraw just the buttons they touch.
 */
#include "presentation/CategoryBarPanel.h"

#include "core/CatalogueConstants.h"
#include "core/Texts.h"
#include "platform/TextRecords.h"

namespace kestrova {

namespace {

// 15 pixels for every two bytes of the GBK caption, an odd byte counting as two.
int CategoryButtonWidth(std::string_view caption) {
    // For example, a 4-byte caption gives 15 * 2 = 30 pixels, and a 5-byte one gives 15 * 3 = 45.
    return 15 * static_cast<int>((caption.size() + 1) / 2);
}

}  // namespace

void CategoryBarPanel::BuildCategoryBar() {
    const TextList& names = catalogue_.CategoryNames.value();
    const std::size_t count = names.size();
    categoryButtons_.Clear();
    softCategoryButtons_.Clear();
    softCategoryTabs_.clear();
    // A new revision tells views the software tab's tabs were made again, even if their captions
    // are unchanged.
    ++softCategoryTabsRevision_;
    int left = 5;
    // The loop runs count + 1 times: the extra pass makes the zone button and its twin, so both
    // strips end with them.
    for (std::size_t i = 0; i <= count; ++i) {
        StripButton button;
        button.tag = static_cast<int>(i);
        button.top = 9;
        button.height = 24;
        button.fontPixels = 13;
        button.handler = StripHandler::BtnCateClick;
        StripButton soft;
        soft.tag = static_cast<int>(i);
        soft.top = 8;
        soft.height = 24;
        soft.fontPoints = 9;
        soft.width = 80;
        soft.group = 1;
        soft.visible = false;
        soft.handler = StripHandler::BtnSoftCateClick;
        // Twins are 80 pixels wide: the first sits at 5, then i = 1 at 82 and i = 2 at 162.
        soft.left = i == 0 ? 5 : 80 * static_cast<int>(i) + 2;
        if (i < count) {
            // Each name reads "caption|dir|ext". A name with fewer than three fields throws
            // ReadError from at(), after the fields before it were already written, leaving the
            // strips partly built.
            const TextList entry = SplitText(names[i], "|");
            button.group = 1;
            button.caption = std::string(entry.at(0));
            catalogue_.CategoryDir[i] = std::string(entry.at(1));
            catalogue_.CategoryExt[i] = std::string(entry.at(2));
            soft.caption = button.caption;
            softCategoryTabs_.push_back(button.caption);
        } else {
            // Group 0 keeps the zone button from ever staying down.
            button.group = 0;
            button.caption = std::string(texts::kEnterZone);
            soft.group = 0;
            soft.caption = std::string(texts::kZoneTab);
        }
        button.width = CategoryButtonWidth(button.caption);
        // Buttons run left to right with 5-pixel gaps: the first at 5 with width 30 puts the next
        // at 40.
        button.left = left;
        left += button.width + 5;
        if (i == 0) {
            // The first twin starts down and bold; it is the first group-1 button, so Add releases
            // nothing.
            soft.down = true;
            soft.bold = true;
        }
        categoryButtons_.Add(std::move(button));
        softCategoryButtons_.Add(std::move(soft));
    }
}

void CategoryBarPanel::AddStripButton(std::string_view caption, int tag, bool down,
                                      StripHandler handler, int left, int width, int group) {
    StripButton button;
    button.caption = std::string(caption);
    button.tag = tag;
    button.down = down;
    button.handler = handler;
    button.left = left;
    button.top = 8;
    button.width = width;
    button.height = 24;
    button.group = group;
    button.fontPoints = 10;
    pager_.Add(std::move(button));
}

void CategoryBarPanel::BuildPager(std::int64_t category) {
    const std::size_t cells = catalogue_.CellsOf(category).size();
    // Rounds up: for example, with 100 cells a page, 250 cells give 2 + 1 = 3 page buttons.
    const std::size_t pages = cells / CellsPerPage + (cells % CellsPerPage != 0 ? 1 : 0);
    // The whole-category button starts down and shares group 1 with the page buttons, so pressing
    // any of them releases the rest. Page n sits at 48n + 10: 58, 106 and so on.
    AddStripButton(texts::kAllPages, 0, true, StripHandler::BtnPageClick, 10, 45, 1);
    for (std::size_t n = 1; n <= pages; ++n) {
        const std::string caption =
            std::string(texts::kPagePrefix) + std::to_string(n) + std::string(texts::kPageSuffix);
        AddStripButton(caption, static_cast<int>(n), false, StripHandler::BtnPageClick,
                       48 * static_cast<int>(n) + 10, 45, 1);
    }
}

void CategoryBarPanel::ShowZoneButtonLook(bool zoneMode) {
    // The zone button is the last one; on an empty strip, size() - 1 would wrap around.
    if (categoryButtons_.size() == 0 || softCategoryButtons_.size() == 0) {
        return;  // no category bar yet: the configuration was not read
    }
    const std::size_t button = categoryButtons_.size() - 1;
    const std::size_t twin = softCategoryButtons_.size() - 1;
    categoryButtons_.SetCaption(button, zoneMode ? texts::kLeaveZone : texts::kEnterZone);
    // The category button turns red and bold in zone mode; the twin keeps its colour and changes
    // weight only.
    categoryButtons_.SetLook(button, zoneMode, zoneMode);
    softCategoryButtons_.SetCaption(twin, zoneMode ? texts::kLeaveZone : texts::kZoneTab);
    softCategoryButtons_.SetLook(twin, softCategoryButtons_[twin].red, zoneMode);
}

void CategoryBarPanel::ShowZoneEditingButtons() {
    pager_.Clear();
    // All four are group 0, so none stays down when pressed.
    AddStripButton(texts::kSelectModify, 0, false, StripHandler::BtnSelectModifyClick, 10, 90, 0);
    AddStripButton(texts::kSelectClear, 0, false, StripHandler::BtnSelectClearClick, 110, 60, 0);
    AddStripButton(texts::kSelectSubmit, 1, false, StripHandler::BtnSelectSubmitClick, 180, 60, 0);
    AddStripButton(texts::kSelectReturn, 2, false, StripHandler::BtnSelectReturnClick, 260, 60, 0);
}

void CategoryBarPanel::BtnPageClick(std::size_t button) {
    if (button >= pager_.size()) {
        return;
    }
    // Pressing first shows the page button down before showPage_ fills the grid; tag 0 asks for
    // the whole category.
    pager_.Press(button);
    showPage_(pager_[button].tag);
}

void CategoryBarPanel::ShowCategoryButtonLook(int tag) {
    const std::size_t count = catalogue_.CategoryCount();
    // Only category buttons are reset; the zone button, at index count, keeps its look.
    for (std::size_t i = 0; i < count && i < categoryButtons_.size(); ++i) {
        categoryButtons_.SetLook(i, false, false);
    }
    // An out-of-range tag, such as the zone button's, leaves every category button plain, releases
    // nothing and keeps softCategoryTabIndex_.
    if (tag < 0 || static_cast<std::size_t>(tag) >= count ||
        static_cast<std::size_t>(tag) >= categoryButtons_.size()) {
        return;
    }
    categoryButtons_.Press(static_cast<std::size_t>(tag));
    categoryButtons_.SetLook(static_cast<std::size_t>(tag), true, true);
    softCategoryTabIndex_ = tag;
}

void CategoryBarPanel::ShowSoftButtonLook(int tag) {
    for (std::size_t i = 0; i < softCategoryButtons_.size(); ++i) {
        const bool pressed = static_cast<int>(i) == tag;
        if (pressed) {
            // Only the pressed twin is pressed, and every twin, the zone twin included, is made
            // regular weight except that one.
            softCategoryButtons_.Press(i);
        }
        softCategoryButtons_.SetLook(i, softCategoryButtons_[i].red, pressed);
    }
}

void CategoryBarPanel::ShowCurrentCategoryLook(int tag) {
    const std::size_t count = catalogue_.CategoryCount();
    // Clears the category twins' bold first, so only the twin pressed below stays bold.
    for (std::size_t i = 0; i < count && i < softCategoryButtons_.size(); ++i) {
        softCategoryButtons_.SetLook(i, softCategoryButtons_[i].red, false);
    }
    ShowCategoryButtonLook(tag);
    if (tag < 0 || static_cast<std::size_t>(tag) >= count ||
        static_cast<std::size_t>(tag) >= categoryButtons_.size()) {
        return;
    }
    const auto i = static_cast<std::size_t>(tag);
    softCategoryButtons_.Press(i);
    softCategoryButtons_.SetLook(i, softCategoryButtons_[i].red, true);
}

}  // namespace kestrova
