#pragma once

#include "zone/ZoneLogin.h"

namespace kestrova {

// Runs slow work (a long password derivation) as RunWhileWindowWaits does, under the
// hourglass, so the window never freezes. What the work throws is thrown again here.
class QtSlowWork : public SlowWorkPort {
  public:
    void Run(const std::function<void()>& work) override;
};

}  // namespace kestrova
