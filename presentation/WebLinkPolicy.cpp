#include "presentation/WebLinkPolicy.h"

namespace kestrova {

namespace {

bool IsWebScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https";
}

// What a page builds inside itself (an empty frame, inline content, a script's blob): nothing
// that reaches outside the page. Never followed as the main page, where "data:" could dress up
// as another site.
bool IsInPageScheme(std::string_view scheme) {
    return scheme == "about" || scheme == "data" || scheme == "blob";
}

}  // namespace

WebLinkAction NavigationAction(std::string_view scheme, bool mainFrame) {
    if (IsWebScheme(scheme) || (!mainFrame && IsInPageScheme(scheme))) {
        return WebLinkAction::Follow;
    }
    // file:, ftp:, mailto:, a program's own scheme...: not ours to open, not even by hand-over.
    return WebLinkAction::Refuse;
}

WebLinkAction OutsideAction(std::string_view scheme) {
    return IsWebScheme(scheme) ? WebLinkAction::HandToDesktopBrowser : WebLinkAction::Refuse;
}

}  // namespace kestrova
