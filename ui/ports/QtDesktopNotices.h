#pragma once

#include <QObject>
#include <QWidget>

#include "presentation/ArrivalNotices.h"

namespace kestrova {

// Desktop notices through the desktop's notification service on the session bus
// (org.freedesktop.Notifications). The call is sent without waiting for an answer, so a slow
// or missing service never holds the window; without a session bus nothing is shown. Clicking
// a notice raises the main window.
class QtDesktopNotices : public QObject, public DesktopNoticePort {
    Q_OBJECT

  public:
    // The owner is the window a click on a notice raises, and whose activity MainWindowActive
    // tells.
    explicit QtDesktopNotices(QWidget& owner);
    bool MainWindowActive() const override;
    void Notify(std::string_view title, std::string_view body) override;

  private:
    // The service's signal, connected by name: a click on one of our notices.
    Q_SLOT void ActionInvoked(uint id, const QString& action);

    QWidget& owner_;
};

}  // namespace kestrova
