/*
 * Parses the setting as a whole positive decimal byte count, falling back to kPictureByteLimit
 * otherwise.
 */
#include "downloads/PictureLimitSetting.h"

#include <charconv>

#include "downloads/DownloadToFile.h"

namespace kestrova {

std::size_t PictureByteLimitFrom(std::string_view settingValue) {
    std::size_t bytes = 0;
    const char* end = settingValue.data() + settingValue.size();
    const auto [stop, error] = std::from_chars(settingValue.data(), end, bytes);
    // stop != end rejects trailing text such as "10MB"; 0 is rejected because DownloadOptions
    // reads it as no bound.
    if (settingValue.empty() || error != std::errc() || stop != end || bytes == 0) {
        return kPictureByteLimit;
    }
    return bytes;
}

}  // namespace kestrova
