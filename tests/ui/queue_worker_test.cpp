#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "net/CurlTransport.h"
#include "tests/support/TemporaryHome.h"
#include "tools/catalogue-server/CatalogueServer.h"
#include "ui/MyThread.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

class QueueWorkerTest : public ::testing::Test {
  protected:
    QueueWorkerTest() {
        fs::create_directories(home.root() / "served" / "jz");
        fs::create_directories(SaveFolder());
        std::ofstream(home.root() / "served" / "jz" / "A1.jpg", std::ios::binary)
            << std::string(256 * 1024, 'x');
        server = std::make_unique<CatalogueServer>((home.root() / "served").string());
        base = "http://127.0.0.1:" + std::to_string(server->Start()) + "///";
    }
    fs::path SaveFolder() { return home.root() / "save"; }
    QueuedDownload Job() {
        return PlanQueuedDownload("A1  t", {base, "jz", ".jpg", SaveFolder().string(), false});
    }

    testing::TemporaryHome home;
    std::unique_ptr<CatalogueServer> server;
    std::string base;
    CurlTransport transport;
};

TEST_F(QueueWorkerTest, TheEndComesBackOnTheGuiThread) {
    TMyThread worker(transport);
    bool finished = false;
    bool onGuiThread = false;
    worker.Start(
        Job(), [](std::size_t, std::size_t) {},
        [&](const QueuedDownload&, const DownloadResult& result) {
            finished = result.saved();
            onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    QElapsedTimer clock;
    clock.start();
    while (!finished && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(onGuiThread);
    EXPECT_TRUE(fs::exists(SaveFolder() / "A1.jpg"));
}

TEST_F(QueueWorkerTest, ClosingStopsAStalledTransferAtOnceAndLeavesNoPartialFile) {
    server->SetFault("jz/A1.jpg", Fault().Stall(64 * 1024, 20000));
    TMyThread worker(transport);
    bool finished = false;
    worker.Start(
        Job(), [](std::size_t, std::size_t) {},
        [&](const QueuedDownload&, const DownloadResult&) { finished = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the body is half in
    QElapsedTimer clock;
    clock.start();
    worker.StopNow();
    EXPECT_LT(clock.elapsed(), 1500);
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished) << "a stopped job reports nothing";
    EXPECT_TRUE(fs::is_empty(SaveFolder())) << "no partial or temporary file is left";
}

// A stop ends one job, not the worker: the next job's progress and end come back as usual.
TEST_F(QueueWorkerTest, AJobStartedAfterAStopReportsAsUsual) {
    server->SetFault("jz/A1.jpg", Fault().Stall(64 * 1024, 20000).Times(1));
    TMyThread worker(transport);
    worker.Start(
        Job(), [](std::size_t, std::size_t) {},
        [](const QueuedDownload&, const DownloadResult&) {});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    worker.StopNow();

    int progressReports = 0;
    bool saved = false;
    worker.Start(
        Job(), [&](std::size_t, std::size_t) { ++progressReports; },
        [&](const QueuedDownload&, const DownloadResult& result) { saved = result.saved(); });
    QElapsedTimer clock;
    clock.start();
    while (!saved && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(saved);
    EXPECT_GT(progressReports, 0);
    EXPECT_TRUE(fs::exists(SaveFolder() / "A1.jpg"));
}

}  // namespace
}  // namespace kestrova
