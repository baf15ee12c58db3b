#pragma once

#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "presentation/ButtonStrip.h"

namespace kestrova {

// A strip never scrolls, so a button that starts this far right lies beyond any screen.
inline constexpr int kStripReach = 16384;

// Shows a strip of flat buttons on a host widget. The widgets are made anew, each caption
// converted once, when buttons are added or removed; otherwise a sync redraws only the buttons
// that changed since the last one, and a sync with no change touches nothing. A button beyond
// the strip's reach gets no widget: a bar of many thousand buttons makes only the few hundred
// that can ever be seen.
class StripView {
  public:
    StripView(QWidget* host, const ButtonStrip& strip, std::function<void(std::size_t)> onClick)
        : host_(host), strip_(strip), onClick_(std::move(onClick)) {}

    void Sync();
    // One entry per button; null for a button beyond reach.
    const std::vector<QPushButton*>& widgets() const { return widgets_; }

  private:
    void Rebuild();
    void ShowLook(std::size_t index);

    QWidget* host_;
    const ButtonStrip& strip_;
    std::function<void(std::size_t)> onClick_;
    std::vector<QPushButton*> widgets_;
    bool synced_ = false;
    std::uint64_t shownRevision_ = 0;
    std::uint64_t shownLayout_ = 0;
};

}  // namespace kestrova
