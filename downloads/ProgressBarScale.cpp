#include "downloads/ProgressBarScale.h"

namespace kestrova {

ProgressBarLook ScaleProgress(std::size_t received, std::size_t total) {
    return {static_cast<int>(total / 1024), static_cast<int>(received / 1024)};
}

}  // namespace kestrova
