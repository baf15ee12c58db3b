#pragma once

#include "platform/Ports.h"

namespace kestrova {

// A timer of the main window. The Qt side wraps a QTimer; tests use a fake they tick by hand.
class TimerPort {
  public:
    virtual ~TimerPort() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual int IntervalMs() const = 0;
};

// The new-arrival sound, played asynchronously; silent when it cannot be played.
class SoundPort {
  public:
    virtual ~SoundPort() = default;
    virtual void Play() = 0;
};

// The queue download's worker, as far as closing the window is concerned: it is stopped at
// once, without waiting, and leaves no partial file behind.
class QueueWorkerPort {
  public:
    virtual ~QueueWorkerPort() = default;
    virtual bool Running() const = 0;
    virtual void StopNow() = 0;
};

}  // namespace kestrova
