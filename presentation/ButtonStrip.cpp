#include "presentation/ButtonStrip.h"

namespace kestrova {

void ButtonStrip::Clear() {
    buttons_.clear();
    ++layoutRevision_;
}

void ButtonStrip::Add(StripButton button) {
    const bool down = button.down;
    button.down = false;
    buttons_.push_back(std::move(button));
    ++layoutRevision_;
    SetDown(buttons_.size() - 1, down);
}

void ButtonStrip::SetDown(std::size_t index, bool down) {
    if (index >= buttons_.size()) {
        return;
    }
    StripButton& button = buttons_[index];
    if (!down) {
        button.down = false;
        return;
    }
    if (button.group == 0) {
        return;
    }
    for (StripButton& other : buttons_) {
        if (other.group == button.group) {
            other.down = false;
        }
    }
    button.down = true;
}

void ButtonStrip::Press(std::size_t index) {
    SetDown(index, true);
}

}  // namespace kestrova
