#include "downloads/ProgressBarScale.h"

#include <cstdint>

namespace kestrova {

ProgressBarLook ScaleProgress(std::size_t received, std::size_t total) {
    ProgressBarLook look;
    constexpr auto kSteps = static_cast<std::size_t>(kProgressBarSteps);
    if (total == 0) {
        return look;
    }
    if (received >= total) {
        look.position = kProgressBarSteps;
    } else if (total <= SIZE_MAX / kSteps) {
        look.position = static_cast<int>(received * kSteps / total);  // received < total
    } else {
        // Only for lengths beyond any real file; the division first keeps the product in range.
        const std::size_t step = total / kSteps;
        look.position = static_cast<int>(received / step < kSteps ? received / step : kSteps);
    }
    return look;
}

}  // namespace kestrova
