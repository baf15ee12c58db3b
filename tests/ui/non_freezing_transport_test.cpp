#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "net/CurlTransport.h"
#include "net/Fetch.h"
#include "tests/support/Fakes.h"
#include "tools/catalogue-server/CatalogueServer.h"
#include "ui/NonFreezingTransport.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

TEST(NonFreezingTransportTest, TimersRunButInputWaitsWhileATransferBlocksTheHandler) {
    std::string pattern = (fs::temp_directory_path() / "kestrova-nf-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::create_directories(root / "qv");
    std::ofstream(root / "qv" / "config.xml", std::ios::binary) << "a\r\nb\r\n";
    CatalogueServer server(root.string());
    const auto port = server.Start();
    server.SetFault("qv/config.xml", Fault().Delay(400));

    CurlTransport curl;
    NonFreezingTransport transport(curl);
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
        FetchDocument(transport, "http://127.0.0.1:" + std::to_string(port) + "///qv/config.xml",
                      std::chrono::milliseconds(3000), 1 << 20);
    const QString textRightAfter = edit.text();
    QApplication::processEvents();

    EXPECT_TRUE(result.ok);
    EXPECT_GE(ticks, 5) << "the event loop ran during the transfer";
    EXPECT_EQ(textRightAfter, QString()) << "no input was taken during the transfer";
    EXPECT_EQ(edit.text(), QString("a")) << "the input was kept for afterwards";
    server.Stop();
    fs::remove_all(root);
}

}  // namespace
}  // namespace kestrova
