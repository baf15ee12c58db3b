#pragma once

#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "presentation/EventGuard.h"
#include "presentation/Ports.h"

namespace kestrova {

// Modal message boxes owned by the main window once it exists.
class QtMessagePort : public MessagePort {
  public:
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void ShowMessage(std::string_view text) override;
    bool AskYesNo(std::string_view text) override;
    void ShowError(std::string_view text) override;

  private:
    QPointer<QWidget> owner_;
};

// Ending the program: quits the main loop when it runs; during start-up the program checks
// IsEnding() and never enters the loop.
class QtProgramLifetime : public ProgramLifetime {
  public:
    void EndProgram() override;
    bool IsEnding() const override { return ending_; }

  private:
    bool ending_ = false;
};

// A QTimer whose ticks run their handler inside the event guard as ticks, so a tick that
// comes due while another handler waits is skipped.
class QtTimer : public QObject, public TimerPort {
  public:
    QtTimer(int intervalMs, bool enabled, QObject* parent = nullptr);
    void SetHandler(EventGuard* guard, std::function<void()> handler);
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return timer_.isActive(); }
    int IntervalMs() const override { return timer_.interval(); }

  private:
    QTimer timer_;
    EventGuard* guard_ = nullptr;
    std::function<void()> handler_;
};

// The new-arrival sound: the generated WAVE compiled in as a resource, played asynchronously.
// Without an audio device QSoundEffect simply plays nothing.
class QtSound : public SoundPort {
  public:
    QtSound();
    void Play() override;

  private:
    QSoundEffect effect_;
};

// The busy popup: a new TForm4 for each reload, shown and painted at once, destroyed after.
class QtBusyPopup : public BusyPopupPort {
  public:
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void ShowBusy() override;
    void HideBusy() override;

  private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> popup_;
};

class QtCursor : public CursorPort {
  public:
    void SetBusy(bool busy) override;

  private:
    int depth_ = 0;
};

// Web addresses go to the desktop's default browser.
class QtOpener : public OpenerPort {
  public:
    void OpenWebAddress(std::string_view address) override;
};

}  // namespace kestrova
