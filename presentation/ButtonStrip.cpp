/*
 * Keeps each button's state with a per-button revision stamp. Every real change goes through
 * Changed, which advances the strip's revision and stamps that button. The setters return early
 * when nothing differs, so revisions move only on an actual change.
 */
#include "presentation/ButtonStrip.h"

namespace kestrova {

void ButtonStrip::Changed(std::size_t index) {
    changedAt_[index] = ++revision_;
}

void ButtonStrip::Clear() {
    buttons_.clear();
    changedAt_.clear();
    // Clear also moves layoutRevision, so a view rebuilds even when the same number of buttons is
    // added again.
    ++revision_;
    layoutRevision_ = revision_;
}

void ButtonStrip::Add(StripButton button) {
    // The button is stored up and its requested state is applied through SetDown. A down button
    // therefore releases the others of its group, and a down group-0 button is stored up.
    const bool down = button.down;
    button.down = false;
    buttons_.push_back(std::move(button));
    changedAt_.push_back(0);
    // Add pushes the changedAt_ entry before this call, because Changed writes at the index.
    Changed(buttons_.size() - 1);
    layoutRevision_ = revision_;
    SetDown(buttons_.size() - 1, down);
}

void ButtonStrip::SetDown(std::size_t index, bool down) {
    if (index >= buttons_.size()) {
        return;
    }
    StripButton& button = buttons_[index];
    if (!down || button.group == 0) {
        // A group-0 button never stays down.
        if (button.down) {
            button.down = false;
            Changed(index);
        }
        return;
    }
    // Releases any other down button of the same group first, keeping at most one down per group.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (i != index && buttons_[i].group == button.group && buttons_[i].down) {
            buttons_[i].down = false;
            Changed(i);
        }
    }
    if (!button.down) {
        button.down = true;
        Changed(index);
    }
}

void ButtonStrip::Press(std::size_t index) {
    SetDown(index, true);
}

void ButtonStrip::SetLook(std::size_t index, bool red, bool bold) {
    if (index >= buttons_.size()) {
        return;
    }
    StripButton& button = buttons_[index];
    if (button.red != red || button.bold != bold) {
        button.red = red;
        button.bold = bold;
        Changed(index);
    }
}

void ButtonStrip::SetCaption(std::size_t index, std::string_view caption) {
    if (index >= buttons_.size() || buttons_[index].caption == caption) {
        return;
    }
    buttons_[index].caption = std::string(caption);
    Changed(index);
}

}  // namespace kestrova
