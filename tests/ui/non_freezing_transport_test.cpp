#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "downloads/DownloadToFile.h"
#include "net/CurlTransport.h"
#include "net/Fetch.h"
#include "tests/support/Fakes.h"
#include "tests/support/ServedFolder.h"
#include "ui/ports/NonFreezingTransport.h"

namespace kestrova {
namespace {

TEST(NonFreezingTransportTest, TimersRunButInputWaitsWhileATransferBlocksTheHandler) {
    testing::ServedFolder catalogue;
    catalogue.Write("qv/config.xml", "a\r\nb\r\n");
    catalogue.server().SetFault("qv/config.xml", Fault().Delay(400));

    CurlTransport curl;
    testing::GuardOverFakes guarded;
    NonFreezingTransport transport(curl, guarded.guard);
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);

    // A key press from the window system that arrives while the transfer runs must wait
    // until it has ended.
    QApplication::processEvents();
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        edit.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    const FetchResult result =
        FetchDocument(transport, "http://" + catalogue.host() + "///qv/config.xml",
                      std::chrono::milliseconds(3000), 1 << 20);
    const QString textRightAfter = edit.text();
    QApplication::processEvents();

    EXPECT_TRUE(result.ok);
    EXPECT_GE(ticks, 5) << "the event loop ran during the transfer";
    EXPECT_EQ(textRightAfter, QString()) << "no input was taken during the transfer";
    EXPECT_EQ(edit.text(), QString("a")) << "the input was kept for afterwards";
}

// The poll's transfer gives way to input: a key pressed while it waits is held for at most the
// patience, then the transfer is given up and the key acts. Other transfers hold input to
// their end, and a transfer done within the patience keeps its response.
TEST(NonFreezingTransportTest, OnlyATransferThatGivesWayToInputIsGivenUpForAWaitingKey) {
    testing::ServedFolder catalogue;
    catalogue.Write("qv/Changer0.dat", std::string(4096, 'x'));
    CurlTransport curl;
    testing::GuardOverFakes guarded;
    NonFreezingTransport transport(curl, guarded.guard);
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        Fault fault;
        bool givesWay;
        bool gaveWay;
        milliseconds least, most;  // how long the key waited
    } cases[] = {
        {"the poll, trickled", Fault().Trickle(500), true, true, kInputPatience,
         kInputPatience + milliseconds(1500)},
        {"the poll, answered within the patience", Fault().Delay(500), true, false, milliseconds(0),
         kInputPatience},
        {"a transfer that does not give way", Fault().Delay(kInputPatience.count() + 1500), false,
         false, kInputPatience + milliseconds(1000), milliseconds(10000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.server().SetFault("qv/Changer0.dat", c.fault);
        QLineEdit edit;
        edit.show();
        edit.setFocus();
        QApplication::processEvents();
        std::chrono::steady_clock::time_point pressed, typed;
        QObject::connect(&edit, &QLineEdit::textChanged,
                         [&] { typed = std::chrono::steady_clock::now(); });
        // The key comes once the transfer waits.
        QTimer::singleShot(100, [&] {
            pressed = std::chrono::steady_clock::now();
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                edit.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        });
        HttpRequest request;
        request.url = "http://" + catalogue.host() + "///qv/Changer0.dat";
        request.givesWayToInput = c.givesWay;
        bool gaveWay = false;
        HttpResponse response;
        try {
            response = transport.NewClient()->Get(request);
        } catch (const TransferGaveWay&) {
            gaveWay = true;
        }
        QApplication::processEvents();

        EXPECT_EQ(gaveWay, c.gaveWay);
        EXPECT_EQ(response.status, c.gaveWay ? 0 : 200);
        ASSERT_EQ(edit.text(), QString("a")) << "the key acted once the transfer ended";
        EXPECT_GE(typed - pressed, c.least);
        EXPECT_LT(typed - pressed, c.most);
    }
}

// A catalogue server that trickles the picture "X1.png" a byte at a time for far longer than a
// test may wait (no silence time-out ever fires), and a shown window whose close the window system
// asks for during the wait.
class CloseDuringTransferTest : public ::testing::Test {
  protected:
    CloseDuringTransferTest() {
        served_.Write("pics/X1.png", std::string(4096, 'x'));
        std::filesystem::create_directories(Saved());
        // 4096 bytes at one every 500 ms: half an hour.
        served_.server().SetFault("pics/X1.png", Fault().Trickle(500));
        window_.show();
        QApplication::processEvents();
    }
    std::filesystem::path Saved() const { return served_.root() / "saved"; }
    // Asks the window system to close the window once the transfer has started.
    void CloseSoon(QWidget& window) {
        QTimer::singleShot(150, [&window] {
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window.windowHandle());
        });
    }
    std::string Url() const { return "http://" + served_.host() + "/pics/X1.png"; }
    HttpResponse Get() {
        HttpRequest request;
        request.url = Url();
        return transport_.NewClient()->Get(request);
    }

    testing::ServedFolder served_;
    CurlTransport curl_;
    testing::GuardOverFakes guarded_;
    NonFreezingTransport transport_{curl_, guarded_.guard};
    QWidget window_;
};

TEST_F(CloseDuringTransferTest, ClosingTheMainWindowAbandonsTheTransferAndLeavesNoFile) {
    int closes = 0;
    transport_.SetCloseHandler([&](QObject* window) {
        EXPECT_EQ(window, window_.windowHandle());
        ++closes;
        transport_.Abandon();
        return true;
    });
    CloseSoon(window_);
    auto client = transport_.NewClient();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(DownloadToFile(*client, Url(), MakeSaveTarget(Saved().string(), "X1.png")),
                 TransferAbandoned);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(window_.isVisible()) << "the close handler closes it, not the window system";
    EXPECT_TRUE(std::filesystem::is_empty(Saved())) << "no file and no temporary file";
    // Every later transfer of the GUI thread is abandoned before it starts.
    EXPECT_THROW(Get(), TransferAbandoned);
}

TEST_F(CloseDuringTransferTest, ClosingAnotherWindowWaitsForTheTransferLikeInput) {
    served_.server().SetFault("pics/X1.png", Fault().Delay(600));
    QWidget dialog;
    dialog.show();
    transport_.SetCloseHandler([&](QObject* window) { return window == window_.windowHandle(); });
    CloseSoon(dialog);
    const HttpResponse response = Get();
    const bool visibleRightAfter = dialog.isVisible();
    QApplication::processEvents();
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(visibleRightAfter);
    EXPECT_FALSE(dialog.isVisible()) << "the held close came afterwards";
}

}  // namespace
}  // namespace kestrova
