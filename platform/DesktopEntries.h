#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// An installed application as a desktop entry file describes it.
struct DesktopApplication {
    std::string name;                    // UTF-8
    std::string exec;                    // the Exec line, field codes included
    std::vector<std::string> mimeTypes;  // what it can open
};

// Reads the [Desktop Entry] group of one .desktop file's text. Nothing when it is no
// application, is hidden or has no Exec line.
std::optional<DesktopApplication> ParseDesktopEntry(std::string_view text);

// The applications of the usual folders ($XDG_DATA_HOME and $XDG_DATA_DIRS, each with
// "applications") that can open the MIME type, sorted by name, without duplicates.
std::vector<DesktopApplication> ApplicationsFor(std::string_view mimeType);

// The program and its arguments that open one file with the application: the Exec line split
// at blanks (quotes respected), %f %F %u %U replaced by the file and the other field codes
// dropped; the file is appended when the line names none. No shell ever sees the line, so a
// file name cannot turn into a command.
std::vector<std::string> CommandFor(const DesktopApplication& application,
                                    const std::string& nativePath);

}  // namespace kestrova
