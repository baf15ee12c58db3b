#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kestrova::testing {

// Runs the action on the next modal window of the given type as soon as it stands on the
// screen: how a window test answers a dialog that a call it makes shows and waits for.
template <typename Box>
void OnceShown(std::function<void(Box&)> action) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        action(*box);
    });
    poll->start();
}

}  // namespace kestrova::testing
