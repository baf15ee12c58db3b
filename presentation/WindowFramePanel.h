#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Texts.h"

namespace kestrova {

// The window's own frame: its caption, the heading over the latest uploads, the status
// panels it writes itself (0: the feed's time, 1: the zone user's welcome), the active tab,
// the tip and the announcement of the configuration, and what a resize moves (the grids'
// column width, the left edges of the three check boxes over the tab row).
class WindowFramePanel {
  public:
    enum Tab { LibraryTab = 0, SoftwareTab = 1 };
    struct CheckBoxLefts {
        int self = 0;
        int chinese = 0;
        int playSound = 0;
    };

    void StartUpCaptions();
    // Status panel 0: "最后更新: " and the feed's time.
    void ShowFeedTime(std::string_view feedTime);
    // Status panel 1: "欢迎您， " and the user, or nothing when no zone user is logged in.
    void ShowZoneUser(std::string_view user);
    void ShowConfigurationTexts(std::string tip, std::string announcement);
    // The tab control changed tabs (the user's click), or the program makes a tab active.
    void PageControl1Change(int tabIndex);
    void FormResize(int windowOuterWidth, int gridWidth);

    const std::string& Caption() const { return caption_; }
    const std::string& LblNewsCaption() const { return newsCaption_; }
    // Panel 2 is the download queue's, panel 3 is drawn by the program.
    const std::string& StatusPanel(std::size_t i) const { return statusPanels_.at(i); }
    int ActiveTab() const { return activeTab_; }
    const std::string& Label3Caption() const { return tip_; }
    const std::string& Label8Caption() const { return announcement_; }
    int GridColumnWidth() const { return gridColumnWidth_; }
    const CheckBoxLefts& CheckBoxesLeft() const { return checkBoxLefts_; }

    unsigned Changes() const { return changes_; }

  private:
    std::string caption_;
    std::string newsCaption_;
    std::array<std::string, 2> statusPanels_;
    int activeTab_ = LibraryTab;
    std::string tip_{texts::kTipDesign};
    std::string announcement_{texts::kNoticeDesign};
    int gridColumnWidth_ = 0;
    CheckBoxLefts checkBoxLefts_;
    unsigned changes_ = 0;
};

}  // namespace kestrova
