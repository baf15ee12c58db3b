#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "presentation/CloseRequest.h"
#include "presentation/Ports.h"
#include "ui/modules/SoundModule.h"

namespace kestrova {

// Modal message boxes owned by the top-level window, shown before it too (they then stand in
// the middle of the screen, where it will). Once the window's close request is taken (the
// event guard takes it) no box is shown: a question then answers No.
class QtMessagePort : public MessagePort {
  public:
    QtMessagePort(QWidget& owner, const CloseRequest& closeRequest)
        : owner_(owner), closeRequest_(closeRequest) {}
    void ShowMessage(std::string_view text) override;
    bool AskYesNo(std::string_view text) override;
    QuestionEnd AskYesNoOrClose(std::string_view text) override;
    void ShowError(std::string_view text) override;
    void ShowWarning(std::string_view text) override;
    void ShowInformation(std::string_view title, std::string_view text) override;

  private:
    bool Closing() const { return closeRequest_.Taken(); }

    QWidget& owner_;
    const CloseRequest& closeRequest_;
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

// A QTimer whose ticks call their handler; the handler applies the event guard's rule for its
// kind of tick (see MainWindowState's timer entry points).
class QtTimer : public QObject, public TimerPort {
  public:
    QtTimer(int intervalMs, bool enabled, QObject* parent = nullptr);
    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return timer_.isActive(); }
    int IntervalMs() const override { return timer_.interval(); }

  private:
    QTimer timer_;
    std::function<void()> handler_;
};

// The new-arrival sound: the generated WAVE compiled in as a resource, played asynchronously
// by the sound module. Without an audio device it plays nothing. The module and the sound
// system are reached only by Prepare(), which the program calls once its window has been
// painted, or by the first play: the start-up does not wait for them. A module that cannot be
// loaded is said once on standard error and leaves the program silent.
class QtSound : public SoundPort {
  public:
    void Prepare();
    void Play() override;
    bool Loaded() const { return player_ != nullptr; }

  private:
    std::unique_ptr<SoundPlayer> player_;
    bool failed_ = false;
};

// The busy popup: a new BusyPopup for each reload, over the owner window, shown and painted at
// once, destroyed after.
class QtBusyPopup : public BusyPopupPort {
  public:
    explicit QtBusyPopup(QWidget& owner) : owner_(owner) {}
    void ShowBusy() override;
    void HideBusy() override;

  private:
    QWidget& owner_;
    QPointer<QWidget> popup_;
};

class QtCursor : public CursorPort {
  public:
    void SetBusy(bool busy) override;

  private:
    int depth_ = 0;
};

// The desktop's folder chooser: local folders only, starting at the home folder each time with
// none chosen, owned by the main window.
class QtFolderChooser : public FolderChooserPort {
  public:
    explicit QtFolderChooser(QWidget& owner) : owner_(owner) {}
    std::optional<std::string> ChooseFolder(std::string_view prompt) override;

  private:
    QWidget& owner_;
};

// Web addresses go to the desktop's default browser.
class QtOpener : public OpenerPort {
  public:
    void OpenWebAddress(std::string_view address) override;
};

}  // namespace kestrova
