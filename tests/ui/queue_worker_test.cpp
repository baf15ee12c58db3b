/*
 * Checks QueueWorker, which runs a planned download on another thread and reports progress and the
 * end through the Qt event queue. The fixture serves a 256 KiB file and plans a download into a
 * folder under a temporary home. The tests check three things: the end callback runs on the GUI
 * thread, StopNow ends a stalled transfer quickly and leaves no file, and the same worker can run
 * a new job after a stop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <filesystem>

#include "net/CurlTransport.h"
#include "tests/support/Fakes.h"
#include "tests/support/ServedFolder.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WaitFor.h"
#include "ui/ports/QueueWorker.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Lets the worker's posted progress and end reach the test while it waits.
void ProcessEvents() {
    // The 20 ms cap keeps each wait step short, so WaitFor checks its condition often.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class QueueWorkerTest : public ::testing::Test {
  protected:
    QueueWorkerTest() {
        fs::create_directories(SaveFolder());
        catalogue.Write("jz/A1.jpg", std::string(256 * 1024, 'x'));
    }
    fs::path SaveFolder() { return home.root() / "save"; }
    // Each call plans a new job, and the tests expect it to save A1.jpg into SaveFolder.
    QueuedDownload Job() {
        return PlanQueuedDownload("A1  t", {base, "jz", ".jpg", SaveFolder().string(), false});
    }

    testing::TemporaryHome home;
    testing::ServedFolder catalogue;
    std::string base = "http://" + catalogue.host() + "///";
    CurlTransport transport;
    testing::GuardOverFakes guarded;
};

TEST_F(QueueWorkerTest, TheEndComesBackOnTheGuiThread) {
    QueueWorker worker(transport, guarded.guard);
    bool finished = false;
    bool onGuiThread = false;
    worker.Start(
        Job(), [](std::size_t, std::size_t) {},
        [&](const QueuedDownload&, const DownloadResult& result) {
            finished = result.saved();
            onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    // The end is posted to the GUI thread, so it arrives only while this wait processes events.
    EXPECT_TRUE(testing::WaitFor([&] { return finished; }, std::chrono::seconds(5), ProcessEvents));
    EXPECT_TRUE(onGuiThread);
    EXPECT_TRUE(fs::exists(SaveFolder() / "A1.jpg"));
}

TEST_F(QueueWorkerTest, ClosingStopsAStalledTransferAtOnceAndLeavesNoPartialFile) {
    // The stall starts after 64 KiB of the 256 KiB body and lasts far longer than the test waits.
    catalogue.server().SetFault("jz/A1.jpg", Fault().Stall(64 * 1024, 20000));
    QueueWorker worker(transport, guarded.guard);
    bool finished = false;
    std::size_t received = 0;
    worker.Start(
        Job(), [&](std::size_t bytes, std::size_t) { received = bytes; },
        [&](const QueuedDownload&, const DownloadResult&) { finished = true; });
    // The body has begun, and goes silent a quarter of the way in.
    ASSERT_TRUE(
        testing::WaitFor([&] { return received > 0; }, std::chrono::seconds(5), ProcessEvents));
    QElapsedTimer clock;
    clock.start();
    worker.StopNow();
    // StopNow must return within 1.5 s even though the transfer is stalled.
    EXPECT_LT(clock.elapsed(), 1500);
    // Delivers any end that might have been posted, so the next check would see it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished) << "a stopped job reports nothing";
    EXPECT_TRUE(fs::is_empty(SaveFolder())) << "no partial or temporary file is left";
}

// A stop ends one job, not the worker: the next job's progress and end come back as usual.
TEST_F(QueueWorkerTest, AJobStartedAfterAStopReportsAsUsual) {
    // Times(1) limits the stall to the first fetch, so the second job downloads normally.
    catalogue.server().SetFault("jz/A1.jpg", Fault().Stall(64 * 1024, 20000).Times(1));
    QueueWorker worker(transport, guarded.guard);
    worker.Start(
        Job(), [](std::size_t, std::size_t) {},
        [](const QueuedDownload&, const DownloadResult&) {});
    // Gives the first job time to start before it is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    worker.StopNow();

    int progressReports = 0;
    bool saved = false;
    worker.Start(
        Job(), [&](std::size_t, std::size_t) { ++progressReports; },
        [&](const QueuedDownload&, const DownloadResult& result) { saved = result.saved(); });
    QElapsedTimer clock;
    clock.start();
    // Waits up to 5 s, processing events so that the second job's reports can arrive.
    while (!saved && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(saved);
    EXPECT_GT(progressReports, 0);
    EXPECT_TRUE(fs::exists(SaveFolder() / "A1.jpg"));
}

}  // namespace
}  // namespace kestrova
