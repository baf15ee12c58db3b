#pragma once

#include <QPointer>
#include <QWidget>

#include "presentation/EventGuard.h"
#include "presentation/Ports.h"
#include "ui/ports/QtSlowWork.h"

namespace kestrova {

class ZoneStore;

// The zone login: a new "登陆专区" dialog for each showing, owned by the main window, destroyed
// (with the password it held) as soon as it ends.
class QtZoneLogin : public ZoneLoginPort {
  public:
    QtZoneLogin(EventGuard& guard, MessagePort& messages, ZoneStore& store)
        : guard_(guard), messages_(messages), store_(store) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    std::optional<std::string> ShowZoneLogin(std::vector<TextList>& zoneLists) override;

  private:
    EventGuard& guard_;
    MessagePort& messages_;
    ZoneStore& store_;
    QtSlowWork slowWork_;
    QPointer<QWidget> owner_;
};

}  // namespace kestrova
