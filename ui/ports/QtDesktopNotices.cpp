/*
 * Sends desktop notices over the session bus's notification service and listens on the same bus
 * for clicks on them. Each call is a single asynchronous method call, so the GUI thread never
 * waits on the service. A click arrives as a signal on this object and brings the owner window to
 * the front.
 */
#include "ui/ports/QtDesktopNotices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>
#include <QVariantMap>

#include "ui/GbkText.h"

namespace kestrova {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

QtDesktopNotices::QtDesktopNotices(QWidget& owner) : owner_(owner) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // Connected only when the bus is up; without it no click ever reaches ActionInvoked.
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(ActionInvoked(uint, QString)));
    }
}

bool QtDesktopNotices::MainWindowActive() const {
    return owner_.isActiveWindow();
}

void QtDesktopNotices::Notify(std::string_view title, std::string_view body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The arguments follow the Notify signature: replaces id 0 asks for a new notice, the action
    // list pairs the key "default" with the title as its label, and -1 leaves the timeout to the
    // server.
    call << QStringLiteral("Kestrova") << 0u << QStringLiteral("org.kestrova.Kestrova")
         << ToQt(title) << ToQt(body) << QStringList{QStringLiteral("default"), ToQt(title)}
         << QVariantMap{} << -1;
    bus.asyncCall(call);  // no answer awaited: a missing service shows nothing, silently
}

void QtDesktopNotices::ActionInvoked(uint, const QString& action) {
    // Only the default action raises the window; showNormal first undoes a minimized state.
    if (action == QStringLiteral("default")) {
        owner_.showNormal();
        owner_.raise();
        owner_.activateWindow();
    }
}

}  // namespace kestrova
