/*
 * Finds the installed applications that can open a MIME type and builds the argument list that
 * starts one of them on a file. ApplicationsFor walks the applications folder under each folder
 * from DataFolders, parses every .desktop file with ParseDesktopEntry and keeps those that list
 * the type; CommandFor then turns a chosen entry's Exec line into words. No state is kept between
 * calls.
 */
#include "platform/DesktopEntries.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/ShellFolders.h"

namespace kestrova {

namespace {

// Splits a ';'-separated value and drops empty items, so "image/png;;image/gif;" gives two items.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            items.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return items;
}

// The user's folder comes first, then each XDG_DATA_DIRS entry in its given order; ApplicationsFor
// lets the first folder holding a file name win.
std::vector<std::string> DataFolders() {
    std::vector<std::string> folders;
    const std::string home = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
    if (!home.empty()) {
        folders.push_back(home);
    }
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing writes the environment once threads run
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // An unset or empty variable falls back to the default list.
    const std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        // Empty and relative entries are skipped; the loop runs to start == size so the last
        // entry, with no ':' after it, is still taken.
        if (end > start && list[start] == '/') {
            folders.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return folders;
}

}  // namespace

std::optional<DesktopApplication> ParseDesktopEntry(std::string_view text) {
    DesktopApplication app;
    bool inGroup = false;
    bool isApplication = false;
    bool hidden = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Any group header switches groups and only an exact "[Desktop Entry]" turns reading on,
        // so keys of later groups such as actions are ignored.
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        // Keys are compared whole and untrimmed, so "Name[de]" or "Name = x" never set the name; a
        // repeated key keeps its last value.
        const std::size_t eq = line.find('=');
        if (!inGroup || eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        if (key == "Type") {
            isApplication = value == "Application";
        } else if (key == "Name") {
            app.name = std::string(value);
        } else if (key == "Exec") {
            app.exec = std::string(value);
        } else if (key == "MimeType") {
            app.mimeTypes = SplitList(value);
        } else if ((key == "NoDisplay" || key == "Hidden") && value == "true") {
            hidden = true;
        }
    }
    if (!isApplication || hidden || app.exec.empty()) {
        return std::nullopt;
    }
    return app;
}

std::vector<DesktopApplication> ApplicationsFor(std::string_view mimeType) {
    std::vector<DesktopApplication> found;
    std::set<std::string> seenFiles;
    for (const std::string& folder : DataFolders()) {
        std::error_code error;
        const std::filesystem::path applications = std::filesystem::path(folder) / "applications";
        // A missing or unreadable folder sets error and is skipped; an error during the walk ends
        // only that folder.
        for (auto it = std::filesystem::recursive_directory_iterator(applications, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const std::filesystem::path& file = it->path();
            // Duplicates go by bare file name, across subfolders too, and the name is claimed
            // before parsing: a hidden or non-matching entry in an earlier folder still hides a
            // same-named one later.
            if (file.extension() != ".desktop" || !seenFiles.insert(file.filename()).second) {
                continue;  // an entry in an earlier folder hides the same file in later ones
            }
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            const auto app = ParseDesktopEntry(text);
            if (app && std::find(app->mimeTypes.begin(), app->mimeTypes.end(), mimeType) !=
                           app->mimeTypes.end()) {
                found.push_back(*app);
            }
        }
    }
    // std::sort is not stable, so applications with equal names come in no set order.
    std::sort(
        found.begin(), found.end(),
        [](const DesktopApplication& a, const DesktopApplication& b) { return a.name < b.name; });
    return found;
}

std::vector<std::string> CommandFor(const DesktopApplication& application,
                                    const std::string& nativePath) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    // Splits at blanks outside double quotes; inside quotes a backslash takes the next byte
    // literally. A quote starts a word, so "" yields an empty argument.
    for (std::size_t i = 0; i < application.exec.size(); ++i) {
        const char c = application.exec[i];
        if (quoted) {
            if (c == '\\' && i + 1 < application.exec.size()) {
                word += application.exec[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    std::vector<std::string> command;
    bool namedFile = false;
    // Only a word that is exactly a file code is replaced, each one by the path, so "--file=%f"
    // stays as written. Example: viewer "--title=A b" %U gives viewer, --title=A b and the path.
    for (const std::string& w : words) {
        if (w == "%f" || w == "%F" || w == "%u" || w == "%U") {
            command.push_back(nativePath);
            namedFile = true;
        } else if (w.size() == 2 && w[0] == '%') {
            continue;  // other field codes (%i, %c, %k) carry nothing we need
        } else {
            std::string plain;
            for (std::size_t i = 0; i < w.size(); ++i) {
                if (w[i] == '%' && i + 1 < w.size() && w[i + 1] == '%') {
                    plain += '%';
                    ++i;
                } else {
                    plain += w[i];
                }
            }
            command.push_back(plain);
        }
    }
    // An empty Exec gives an empty command, with no path added.
    if (!namedFile && !command.empty()) {
        command.push_back(nativePath);
    }
    return command;
}

}  // namespace kestrova
