#pragma once

#include <cstddef>

namespace kestrova {

// What a progress bar shows, in the bar's own units.
struct ProgressBarLook {
    int maximum = 0;
    int position = 0;
};

// The look of a bar for received bytes of total (0 when no length was announced).
ProgressBarLook ScaleProgress(std::size_t received, std::size_t total);

}  // namespace kestrova
