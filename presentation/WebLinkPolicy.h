#pragma once

#include <string_view>

namespace kestrova {

// What the embedded browsers do with an address a page asks for. The pages are the server's
// and are shown as a browser would show them, but nothing they ask for may leave the web:
// only http and https are ever followed or handed on.
enum class WebLinkAction {
    Follow,                // the browser loads it itself
    HandToDesktopBrowser,  // the desktop's default browser gets the address
    Refuse,                // nothing opens
};

// A navigation inside a browser (a link, a form, a redirect, a script), for its main frame or
// for a frame inside the page. The scheme is lower case, as URL parsers give it.
WebLinkAction NavigationAction(std::string_view scheme, bool mainFrame);

// A new window or a download that a page starts: the program opens neither itself.
WebLinkAction OutsideAction(std::string_view scheme);

}  // namespace kestrova
