#include "ui/ports/ProgramCloser.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

#include "ui/window/TopLevelWindow.h"

namespace kestrova {

namespace {

// A signal handler may only write to a pipe; the GUI thread reads the other end.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

ProgramCloser::ProgramCloser(TopLevelWindow& window, MainWindowState& state,
                             NonFreezingTransport& transport, ProgramLifetime& lifetime)
    : window_(window), state_(state), transport_(transport), lifetime_(lifetime) {}

void ProgramCloser::Request() {
    if (requested_) {
        return;
    }
    requested_ = true;
    state_.Guard().CloseRequested();
    transport_.Abandon();
    // A box that stands open would hold its handler, and the main window ignores a close
    // while a modal window is open.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
    QTimer::singleShot(0, this, [this] { Finish(); });
}

void ProgramCloser::Finish() {
    if (state_.Guard().Busy()) {
        // The handler that waited has not unwound yet.
        QTimer::singleShot(20, this, [this] { Finish(); });
        return;
    }
    if (window_.isVisible()) {
        window_.close();
    }
    lifetime_.EndProgram();
}

void ProgramCloser::CatchTerminationSignals() {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char drained[16];
        while (read(signalPipe[0], drained, sizeof drained) > 0) {
        }
        Request();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace kestrova
