#pragma once

#include <cstddef>

namespace kestrova {

// A progress bar runs from 0 to this many steps, whatever the size of the transfer: more
// steps than any bar of ours has pixels, few enough for a toolkit's int range.
inline constexpr int kProgressBarSteps = 1000;

// What a progress bar shows, in the bar's own steps. The default is an empty bar.
struct ProgressBarLook {
    int maximum = kProgressBarSteps;
    int position = 0;
};

// The look of a bar for received bytes of total (0 when no length was announced). The
// maximum is never 0, which a toolkit would show as an endless "busy" animation: a file of a
// few bytes fills the bar like a large one, and a transfer without a length leaves the bar
// standing still at 0 until its caller resets or closes it at the end. More bytes than
// announced fill the bar and no more.
ProgressBarLook ScaleProgress(std::size_t received, std::size_t total);

}  // namespace kestrova
