/*
 * Connects to an X display once and keeps the connection and the root of its first screen for the
 * object's life. Of() walks the root's children, keeps those whose _NET_WM_PID holds the given
 * process id, and fills in each one's title, first window type, visibility and close support.
 * RequestClose() sends one window a WM_PROTOCOLS client message and flushes it at once. The
 * private helpers intern atoms, look up atom names and read raw property bytes, each waiting for
 * its reply and freeing it. Callers check Connected() first.
 */
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kestrova::testing {

// A client of an X display that looks at a program's windows and asks them to close as a
// window manager does (WM_DELETE_WINDOW). With no window manager on the display, a program's
// top-level windows are children of the root window. Link with xcb.
class XWindows {
  public:
    struct Window {
        xcb_window_t id = 0;
        std::string title;   // _NET_WM_NAME, UTF-8
        std::string type;    // the first of _NET_WM_WINDOW_TYPE, e.g. "_NET_WM_WINDOW_TYPE_SPLASH"
        bool shown = false;  // mapped and viewable
        bool takesClose = false;  // WM_DELETE_WINDOW among its WM_PROTOCOLS
    };

    explicit XWindows(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr), xcb_disconnect) {
        // On a failed connection root_ stays 0, which Connected() reports; the connection object
        // is still released by xcb_disconnect.
        if (xcb_connection_has_error(connection_.get())) {
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
    }
    bool Connected() const { return root_ != 0; }

    // The top-level windows whose _NET_WM_PID is the process's, in stacking order.
    std::vector<Window> Of(std::uint32_t pid) {
        std::vector<Window> windows;
        xcb_connection_t* c = connection_.get();
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root_), nullptr);
        if (!tree) {
            return windows;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const std::string owner = Property(children[i], Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
            // _NET_WM_PID is a single 32-bit CARDINAL, so only exactly 4 bytes count; a window
            // without it, or with another type, yields an empty string and is skipped.
            if (owner.size() != 4 || *reinterpret_cast<const std::uint32_t*>(owner.data()) != pid) {
                continue;
            }
            Window w;
            w.id = children[i];
            w.title = Property(w.id, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"));
            const std::string types = Property(w.id, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
            // A window with no type property keeps an empty type.
            if (types.size() >= 4) {
                w.type = AtomName(*reinterpret_cast<const xcb_atom_t*>(types.data()));
            }
            const std::string protocols = Property(w.id, Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM);
            // The list is read 4 bytes per atom: 8 bytes give atoms at offsets 0 and 4, and a
            // trailing partial atom is ignored.
            for (std::size_t at = 0; at + 4 <= protocols.size(); at += 4) {
                w.takesClose =
                    w.takesClose || *reinterpret_cast<const xcb_atom_t*>(protocols.data() + at) ==
                                        Atom("WM_DELETE_WINDOW");
            }
            // With no reply the window keeps shown false.
            if (auto* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w.id),
                                                          nullptr)) {
                w.shown = a->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(a);
            }
            windows.push_back(w);
        }
        std::free(tree);
        return windows;
    }

    // Sends the window the request a window manager sends when the user closes it.
    void RequestClose(xcb_window_t window) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        // Format 32 makes the data a list of 32-bit values: the protocol atom, then the timestamp.
        event.format = 32;
        event.window = window;
        event.type = Atom("WM_PROTOCOLS");
        event.data.data32[0] = Atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // With no propagation and an empty event mask, the X server delivers the event to the
        // client that created the window.
        xcb_send_event(connection_.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        // xcb buffers requests; without the flush the message could sit unsent.
        xcb_flush(connection_.get());
    }

  private:
    xcb_atom_t Atom(const char* name) {
        xcb_connection_t* c = connection_.get();
        // The atom is created if it does not exist yet; a missing reply gives XCB_ATOM_NONE.
        auto* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::string(name).size()), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    std::string AtomName(xcb_atom_t atom) {
        xcb_connection_t* c = connection_.get();
        auto* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr);
        std::string name;
        if (reply) {
            name.assign(xcb_get_atom_name_name(reply),
                        static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
            std::free(reply);
        }
        return name;
    }
    std::string Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        xcb_connection_t* c = connection_.get();
        // At most 1024 32-bit units (4096 bytes) are read; a property of another type comes back
        // with no bytes, so the value is empty.
        auto* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr);
        std::string value;
        if (reply) {
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return value;
    }

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection_;
    xcb_window_t root_ = 0;
};

}  // namespace kestrova::testing
