#pragma once

#include <QObject>

#include "presentation/MainWindowState.h"
#include "ui/ports/NonFreezingTransport.h"

namespace kestrova {

class TopLevelWindow;

// Ends the program the one way, whoever asks: the window system's close request while the
// window waits for a transfer, SIGTERM or SIGINT. The running transfer is cancelled (no partial
// file), the handler waiting for it ends there, open dialogs and message boxes are dismissed,
// and once no handler runs any more the window closes as after its close button (settings
// written, the queue worker stopped) and the main loop ends.
class ProgramCloser : public QObject {
  public:
    ProgramCloser(TopLevelWindow& window, MainWindowState& state, NonFreezingTransport& transport,
                  ProgramLifetime& lifetime);
    ProgramCloser(const ProgramCloser&) = delete;
    ProgramCloser& operator=(const ProgramCloser&) = delete;
    ~ProgramCloser() = default;

    // GUI thread only. A second request while the first is under way changes nothing.
    void Request();

    // From now on SIGTERM and SIGINT call Request() on the GUI thread.
    void CatchTerminationSignals();

  private:
    void Finish();

    TopLevelWindow& window_;
    MainWindowState& state_;
    NonFreezingTransport& transport_;
    ProgramLifetime& lifetime_;
    bool requested_ = false;
};

}  // namespace kestrova
