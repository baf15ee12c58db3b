#pragma once

#include <QEvent>
#include <chrono>
#include <functional>
#include <optional>

class QObject;

namespace kestrova {

// Offered a window's close request (the QWindow); true when it took the request.
using CloseOffer = std::function<bool(QObject* window)>;

// How long held input may wait for the work: once the first input held has waited `limit`,
// `exhausted` is called, once, on the GUI thread; the work is expected to end soon after.
struct InputPatience {
    std::chrono::milliseconds limit;
    std::function<void()> exhausted;
};

// Whether an event is a person's input (mouse, keys, wheel, touch, tablet, gestures).
bool IsUserInput(QEvent::Type type);

// Runs work on a thread of its own while the GUI thread waits in a nested event loop that
// repaints and runs timers but lets no input act: clicks and keys for the windows are held and
// delivered, in order, once the work has ended (shortcuts are dropped, they would act before
// their keys). A window's close request is offered to onClose at once; one it does not take
// is held like input. Input and a close request for the window inputPassesTo (a QWindow; the
// dialog whose own download this is, whose Cancel must act at once) are not held. What the
// work throws is thrown again on the GUI thread. GUI thread only.
void RunWhileWindowWaits(const std::function<void()>& work, const CloseOffer& onClose = {},
                         const std::optional<InputPatience>& patience = std::nullopt,
                         QObject* inputPassesTo = nullptr);

}  // namespace kestrova
