#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include "net/CurlTransport.h"
#include "net/Fetch.h"
#include "tests/support/ServedFolder.h"
#include "ui/NonFreezingTransport.h"

namespace kestrova {
namespace {

TEST(NonFreezingTransportTest, TimersRunButInputWaitsWhileATransferBlocksTheHandler) {
    testing::ServedFolder catalogue;
    catalogue.Write("qv/config.xml", "a\r\nb\r\n");
    catalogue.server().SetFault("qv/config.xml", Fault().Delay(400));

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
        FetchDocument(transport, "http://" + catalogue.host() + "///qv/config.xml",
                      std::chrono::milliseconds(3000));
    const QString textRightAfter = edit.text();
    QApplication::processEvents();

    EXPECT_TRUE(result.ok);
    EXPECT_GE(ticks, 5) << "the event loop ran during the transfer";
    EXPECT_EQ(textRightAfter, QString()) << "no input was taken during the transfer";
    EXPECT_EQ(edit.text(), QString("a")) << "the input was kept for afterwards";
}

}  // namespace
}  // namespace kestrova
