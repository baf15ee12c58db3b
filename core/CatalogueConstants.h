#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova {

// Cells a category page holds.
inline constexpr std::int32_t CellsPerPage = 240;

// Colour names of the cell texts: unmarked and marked cells.
inline constexpr std::string_view NormalColor = "clblue";
inline constexpr std::string_view MarkColor = "clred";

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

namespace detail {

struct NamedColor {
    std::string_view name;  // lower case
    Rgb rgb;
};

inline constexpr NamedColor kNamedColors[] = {
    {"clblack", {0, 0, 0}},       {"clmaroon", {128, 0, 0}},    {"clgreen", {0, 128, 0}},
    {"clolive", {128, 128, 0}},   {"clnavy", {0, 0, 128}},      {"clpurple", {128, 0, 128}},
    {"clteal", {0, 128, 128}},    {"clgray", {128, 128, 128}},  {"clsilver", {192, 192, 192}},
    {"clred", {255, 0, 0}},       {"cllime", {0, 255, 0}},      {"clyellow", {255, 255, 0}},
    {"clblue", {0, 0, 255}},      {"clfuchsia", {255, 0, 255}}, {"claqua", {0, 255, 255}},
    {"clwhite", {255, 255, 255}},
};

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

// The colour a name stands for, matched without regard to ASCII case ("clBlue", "CLBLUE");
// nothing for an unknown name. Other bytes, GBK ones included, must match exactly.
constexpr std::optional<Rgb> ColorFromName(std::string_view name) {
    for (const detail::NamedColor& known : detail::kNamedColors) {
        if (detail::EqualsIgnoringAsciiCase(name, known.name)) {
            return known.rgb;
        }
    }
    return std::nullopt;
}

}  // namespace kestrova
