#pragma once

#include <QMetaObject>
#include <QObject>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define KESTROVA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KESTROVA_THREAD_SANITIZER 1
#endif
#endif
#ifdef KESTROVA_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace kestrova {

// A call on its way from one thread to another through Qt's event queue or a QThreadPool. Qt is
// not built with ThreadSanitizer, which therefore does not see the lock in Qt that orders the
// writes that make the call (on the posting thread) before the reads that run it (on the
// receiving one), and would report each pair as a race. This tells it of that order: every
// write to the call happens before a Release() of its address, every read after an Acquire().
// Outside the ThreadSanitizer build it is the work alone. Copied only where the work is
// copyable (a std::function, as QThreadPool::start takes, needs it).
template <typename Work>
class HandedOver {
  public:
    explicit HandedOver(Work work) : work_(std::move(work)) { Release(); }
    HandedOver(HandedOver&& other) noexcept : work_((other.Acquire(), std::move(other.work_))) {
        Release();
    }
    HandedOver(const HandedOver& other) : work_((other.Acquire(), other.work_)) { Release(); }
    ~HandedOver() { Acquire(); }
    HandedOver& operator=(const HandedOver&) = delete;
    HandedOver& operator=(HandedOver&&) = delete;

    void operator()() {
        Acquire();
        work_();
    }

  private:
    void Release() const {
#ifdef KESTROVA_THREAD_SANITIZER
        __tsan_release(const_cast<HandedOver*>(this));
#endif
    }
    void Acquire() const {
#ifdef KESTROVA_THREAD_SANITIZER
        __tsan_acquire(const_cast<HandedOver*>(this));
#endif
    }

    Work work_;
};

// Runs work on the context object's thread from its event loop, as
// QMetaObject::invokeMethod(context, work, Qt::QueuedConnection) does (dropped if the context
// goes first), handed over as above. Any thread may call it.
template <typename Work>
void QueueCall(QObject* context, Work work) {
    QMetaObject::invokeMethod(context, HandedOver<Work>(std::move(work)), Qt::QueuedConnection);
}

}  // namespace kestrova
