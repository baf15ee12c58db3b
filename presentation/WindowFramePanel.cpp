/*
 * Holds what the main window's frame shows. Each handler replaces its piece of state and raises
 * the change count, which the view watches in order to redraw. The resize numbers come from
 * LayoutForResize.
 */
#include "presentation/WindowFramePanel.h"

#include "presentation/WindowLayout.h"

namespace kestrova {

void WindowFramePanel::StartUpCaptions() {
    caption_ = std::string(texts::kAppTitle) + std::string(texts::kCaptionTail);
    newsCaption_ = std::string(texts::kAppTitle) + std::string(texts::kNewsTail);
    ++changes_;
}

void WindowFramePanel::ShowFeedTime(std::string_view feedTime) {
    statusPanels_[0] = std::string(texts::kLastUpdatePrefix) + std::string(feedTime);
    ++changes_;
}

void WindowFramePanel::ShowZoneUser(std::string_view user) {
    // When the user is empty, panel 1 is cleared rather than left with a bare welcome prefix.
    statusPanels_[1] =
        user.empty() ? std::string() : std::string(texts::kWelcomePrefix) + std::string(user);
    ++changes_;
}

void WindowFramePanel::ShowConfigurationTexts(std::string tip, std::string announcement) {
    tip_ = std::move(tip);
    announcement_ = std::move(announcement);
    ++changes_;
}

void WindowFramePanel::PageControl1Change(int tabIndex) {
    activeTab_ = tabIndex;
    ++changes_;
}

void WindowFramePanel::FormResize(int windowOuterWidth, int gridWidth) {
    const ResizeLayout layout = LayoutForResize(windowOuterWidth, gridWidth);
    gridColumnWidth_ = layout.gridColumnWidth;
    // The brace order fills self, chinese and playSound, so it must follow the layout's field
    // order.
    checkBoxLefts_ = {layout.chkSelfLeft, layout.chkChineseLeft, layout.chkPlaySndLeft};
    ++changes_;
}

}  // namespace kestrova
