/*
 * Catches X11 close requests (WM_DELETE_WINDOW client messages) that Qt would not turn into a
 * close, and calls the handler for each. A Qt event filter on the main window records every native
 * id it gives up through WinIdChange, and the native event filter matches a request's window
 * against those former ids or, while a modal window stands, against the main window and the other
 * watched window. Without an X11 connection neither filter is installed and nothing is caught.
 */
#include "ui/ports/NativeCloseWatch.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kestrova {

namespace {

// Waits for the server's reply; with no reply the atom is 0, which nativeEventFilter reads as
// nothing to watch. The reply is freed with free(), as xcb allocates it with malloc().
std::uint32_t InternAtom(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

}  // namespace

NativeCloseWatch::NativeCloseWatch(QWidget& window, std::function<void()> onClose)
    : window_(window), onClose_(std::move(onClose)), current_(window.internalWinId()) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        return;
    }
    protocolsAtom_ = InternAtom(x11->connection(), "WM_PROTOCOLS");
    deleteAtom_ = InternAtom(x11->connection(), "WM_DELETE_WINDOW");
    window_.installEventFilter(this);
    qGuiApp->installNativeEventFilter(this);
}

NativeCloseWatch::~NativeCloseWatch() {
    // The application may already be gone when this object is destroyed after it.
    if (qGuiApp) {
        qGuiApp->removeNativeEventFilter(this);
    }
}

bool NativeCloseWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WinIdChange) {
        // An id of 0 means the window had no native window yet, so it is not kept as former.
        if (current_ != 0) {
            former_.push_back(current_);
        }
        current_ = window_.internalWinId();
    }
    return false;
}

bool NativeCloseWatch::WasTheWindow(std::uint32_t nativeWindow) const {
    // Only an id the main window once had can match here.
    if (std::find(former_.begin(), former_.end(), WId{nativeWindow}) == former_.end()) {
        return false;
    }
    // The window system may give a number again: then it names a window of ours that lives.
    for (const QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && window->winId() == WId{nativeWindow}) {
            return false;
        }
    }
    return true;
}

bool NativeCloseWatch::IsWatchedAndBlocked(std::uint32_t nativeWindow) const {
    if (!QGuiApplication::modalWindow()) {
        return false;  // Qt delivers the close itself
    }
    // Each id is compared only when nonzero, so a watched window without a native window never
    // matches id 0.
    return (window_.internalWinId() != 0 && window_.internalWinId() == WId{nativeWindow}) ||
           (other_ && other_->internalWinId() != 0 && other_->internalWinId() == WId{nativeWindow});
}

bool NativeCloseWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // deleteAtom_ stays 0 without an X11 connection or when the atom could not be had, so no
    // message is caught.
    if (eventType != "xcb_generic_event_t" || deleteAtom_ == 0) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client, as a window manager's
    // close request is; masking it lets such events through.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    // A request passes only as format 32, type WM_PROTOCOLS, first data word WM_DELETE_WINDOW,
    // naming a former or a blocked watched window.
    if (request->format != 32 || request->type != protocolsAtom_ ||
        request->data.data32[0] != deleteAtom_ ||
        !(WasTheWindow(request->window) || IsWatchedAndBlocked(request->window))) {
        return false;
    }
    // Returning true keeps Qt from handling the message as well.
    onClose_();
    return true;
}

}  // namespace kestrova
