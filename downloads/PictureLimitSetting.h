#pragma once

#include <cstddef>
#include <string_view>

namespace kestrova {

// The settings file's value that bounds a picture's size, in bytes: "PictureByteLimit".
inline constexpr std::string_view kPictureByteLimitKey = "PictureByteLimit";

// The bound a value of the settings file names: a decimal count of bytes above zero. Anything
// else (absent, empty, signed, not a number, too large for this machine) leaves the default,
// kPictureByteLimit: a mistyped setting never lifts the bound.
std::size_t PictureByteLimitFrom(std::string_view settingValue);

}  // namespace kestrova
