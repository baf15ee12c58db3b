#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <filesystem>

#include "net/CurlTransport.h"
#include "tests/support/ServedFolder.h"
#include "tests/support/TemporaryHome.h"
#include "ui/MyThread.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

class QueueWorkerTest : public ::testing::Test {
  protected:
    QueueWorkerTest() {
        fs::create_directories(SaveFolder());
        catalogue.Write("jz/A1.jpg", std::string(256 * 1024, 'x'));
    }
    fs::path SaveFolder() { return home.root() / "save"; }
    QueuedDownload Job() {
        return PlanQueuedDownload("A1  t", {base, "jz", ".jpg", SaveFolder().string(), false});
    }

    testing::TemporaryHome home;
    testing::ServedFolder catalogue;
    std::string base = "http://" + catalogue.host() + "///";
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
    catalogue.server().SetFault("jz/A1.jpg", Fault().Stall(64 * 1024, 20000));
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

}  // namespace
}  // namespace kestrova
