#pragma once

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
    QtZoneLogin(QWidget& owner, EventGuard& guard, MessagePort& messages, ZoneStore& store)
        : owner_(owner), guard_(guard), messages_(messages), store_(store) {}
    std::optional<std::string> ShowZoneLogin(std::vector<TextList>& zoneLists) override;

  private:
    QWidget& owner_;
    EventGuard& guard_;
    MessagePort& messages_;
    ZoneStore& store_;
    QtSlowWork slowWork_;
};

}  // namespace kestrova
