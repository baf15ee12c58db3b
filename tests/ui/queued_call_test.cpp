// What a call handed to another thread holds reaches that thread whole. In the ThreadSanitizer
// build these also show the hand-over to it: the threads learn of each other only through Qt
// (and relaxed flags, which order nothing), so a call that did not say it was handed over
// would be reported as a race.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/QueuedCall.h"

namespace kestrova {
namespace {

// What a worker builds and hands over.
struct Payload {
    std::string text = std::string(100, 'x');
    std::vector<int> numbers = {1, 2, 3};
};

void SpinUntil(const std::atomic<bool>& flag) {
    while (!flag.load(std::memory_order_relaxed)) {
        std::this_thread::yield();
    }
}

TEST(QueuedCallTest, ACallQueuedOnAWorkerRunsOnTheContextsThreadWithWhatItHolds) {
    QObject context;
    std::atomic<bool> queued{false};
    bool ran = false;
    bool onContextThread = false;
    Payload seen;
    std::thread worker([&] {
        Payload payload;
        payload.text += "y";
        payload.numbers.push_back(4);
        QueueCall(&context, [&, payload] {
            ran = true;
            onContextThread = QThread::currentThread() == context.thread();
            seen = payload;
        });
        queued.store(true, std::memory_order_relaxed);
    });
    SpinUntil(queued);
    // Straight from the queue, without the event loop's wake-up, which the sanitizer could see.
    QCoreApplication::sendPostedEvents(&context);
    worker.join();

    EXPECT_TRUE(ran);
    EXPECT_TRUE(onContextThread);
    EXPECT_EQ(seen.text, std::string(100, 'x') + "y");
    EXPECT_EQ(seen.numbers, (std::vector<int>{1, 2, 3, 4}));
}

TEST(QueuedCallTest, ACallWhoseContextGoesFirstIsDroppedAndReleasesWhatItHolds) {
    auto context = std::make_unique<QObject>();
    auto held = std::make_shared<Payload>();
    std::weak_ptr<Payload> watch = held;
    std::atomic<bool> queued{false};
    bool ran = false;
    std::thread worker([&, target = context.get(), held = std::move(held)]() mutable {
        QueueCall(target, [&ran, held = std::move(held)] { ran = !held->text.empty(); });
        queued.store(true, std::memory_order_relaxed);
    });
    SpinUntil(queued);
    context.reset();  // takes the call with it, on this thread
    QCoreApplication::sendPostedEvents();
    worker.join();

    EXPECT_FALSE(ran);
    EXPECT_TRUE(watch.expired());
}

// A pool's thread that is already running takes the next job from the pool's queue, behind a
// lock of Qt's alone.
TEST(QueuedCallTest, AJobHandedToABusyPoolThreadRunsWithWhatItHolds) {
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    std::atomic<bool> secondQueued{false};
    pool.start([&] { SpinUntil(secondQueued); });
    Payload payload;
    payload.text += "z";
    std::promise<std::string> seen;
    pool.start(HandedOver([&seen, payload] { seen.set_value(payload.text); }));
    secondQueued.store(true, std::memory_order_relaxed);

    EXPECT_EQ(seen.get_future().get(), std::string(100, 'x') + "z");
}

}  // namespace
}  // namespace kestrova
