#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string_view>

namespace kestrova {

// Runs `then` once, as soon as the window has been shown and painted for the first time: the
// place for work the window does not need in order to be seen (the web engine). The window's
// first exposure paints it before its event returns, so a zero-time timer started there runs
// after the paint. Header-only, so that the start-up benchmark's bare window uses the same.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {
        window.winId();  // makes the native window, whose exposure is watched
        window.windowHandle()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !done_ &&
            static_cast<QWindow*>(watched)->isExposed()) {
            done_ = true;
            QTimer::singleShot(0, this, [this] { then_(); });
        }
        return false;
    }

  private:
    std::function<void()> then_;
    bool done_ = false;
};

// For the start-up benchmark: when KESTROVA_STARTUP_TRACE names a file, appends
// "<milestone> <CLOCK_MONOTONIC in ns>" to it; otherwise does nothing.
inline void MarkStartupMilestone(std::string_view milestone) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing writes the environment once threads run
    const char* path = std::getenv("KESTROVA_STARTUP_TRACE");
    if (!path || !*path) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%.*s %lld\n", static_cast<int>(milestone.size()), milestone.data(),
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
}

}  // namespace kestrova
