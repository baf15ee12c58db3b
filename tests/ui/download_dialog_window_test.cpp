/*
 * Runs the download dialog modally over a plain main widget while a served folder trickles a
 * 4096-byte picture. Input is queued through QWindowSystemInterface, so the event guard and the
 * non-freezing transport receive it as window-system input. Timers fire inside
 * ShowDownloadDialog's modal loop: one clicks Save, and a later one performs each case's action.
 * The fixture's close handler, on a main-window close, counts the close, tells the guard, abandons
 * the transfer and rejects any shown dialog.
 */
#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <functional>

#include "net/CurlTransport.h"
#include "presentation/EventGuard.h"
#include "tests/support/DownloadFakes.h"
#include "tests/support/FindWidget.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ServedFolder.h"
#include "tests/support/TemporaryHome.h"
#include "ui/dialogs/DownloadDialog.h"
#include "ui/ports/NonFreezingTransport.h"

namespace kestrova {
namespace {

using testing::Find;

using std::chrono::milliseconds;

// A click as the window system delivers it: held like any input while a transfer waits,
// unless the window lets it through.
void Click(QWidget* button) {
    QWindow* window = button->window()->windowHandle();
    const QPointF local = button->mapTo(button->window(), button->rect().center());
    const QPointF global = button->mapToGlobal(button->rect().center());
    // Asynchronous delivery only queues the press and release. The event loop that runs next, here
    // the dialog's, processes them.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

DownloadDialog* ShownDialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<DownloadDialog*>(window); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// The download dialog over a stand-in for the main window, saving a picture that the server
// trickles for minutes; the main window's close, during a transfer, ends the program as the
// program's close handler does: the transfer is abandoned and open dialogs are dismissed.
class DownloadDialogWindowTest : public ::testing::Test {
  protected:
    DownloadDialogWindowTest() {
        served_.Write("pics/A1.jpg", std::string(4096, 'x'));
        // The trickle fault keeps the transfer running long after Save, so each action lands in
        // the middle of the download.
        served_.server().SetFault("pics/A1.jpg", Fault().Trickle(100));
        std::filesystem::create_directories(saveFolder_);
        transport_.SetCloseHandler([this](QObject* window) {
            // The handler returns false for any other window's close, the dialog's included, and
            // takes over only the main window's close.
            if (window != main_.windowHandle()) {
                return false;
            }
            ++mainCloses_;
            guard_.CloseRequested();
            transport_.Abandon();
            if (DownloadDialog* dialog = ShownDialog()) {
                dialog->reject();
            }
            return true;
        });
        main_.show();
        QApplication::processEvents();
    }

    // Shows the dialog, clicks Save, and once the picture is coming does what the case does;
    // how long the dialog stood after that.
    milliseconds SaveThen(const std::function<void(DownloadDialog&)>& action) {
        std::chrono::steady_clock::time_point acted;
        // Both timers are armed before the modal ShowDownloadDialog call and fire from its event
        // loop. Save is clicked at 100 ms; at 700 ms the action's time is recorded and the action
        // runs.
        QTimer::singleShot(100, [] { Click(Find<QPushButton>(*ShownDialog(), "saveButton")); });
        QTimer::singleShot(700, [&] {
            acted = std::chrono::steady_clock::now();
            action(*ShownDialog());
        });
        DownloadDialogRequest request;
        request.urlBase = "http://" + served_.host() + "///pics/";
        request.nameText = "A1|t|2010|.jpg";
        request.saveFolder = saveFolder_.string();
        request.timeText = "2010";
        dialogs_.ShowDownloadDialog(request);
        // The time runs from the action to the return of the modal call, which is how long the
        // dialog stayed up after being told to stop.
        return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - acted);
    }

    testing::TemporaryHome home_;
    testing::ServedFolder served_;
    // The constructor creates this folder under the served root, and each case expects it still to
    // be empty afterwards.
    std::filesystem::path saveFolder_ = served_.root() / "save";
    CurlTransport curl_;
    testing::FakeMessages messages_;
    testing::FakeFileOpener opener_;
    testing::FakeLifetime lifetime_;
    CloseRequest closeRequest_;
    // Members are built in declaration order, so the guard exists before the transport and dialogs
    // that take it, and main_ exists before dialogs_.
    EventGuard guard_{messages_, lifetime_, closeRequest_};
    NonFreezingTransport transport_{curl_, guard_};
    QWidget main_;
    QtDownloadDialog dialogs_{main_, guard_, transport_, messages_, opener_};
    int mainCloses_ = 0;
};

TEST_F(DownloadDialogWindowTest, CancelAndEveryCloseStopTheDownloadAtOnceAndLeaveNoFile) {
    struct Case {
        const char* name;
        std::function<void(DownloadDialog&)> action;
        int mainCloses;
    } cases[] = {
        {"Cancel", [](DownloadDialog& dialog) { Click(Find<QPushButton>(dialog, "cancelButton")); },
         0},
        {"the dialog's close button",
         [](DownloadDialog& dialog) {
             QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                 dialog.windowHandle());
         },
         0},
        {"Escape",
         [](DownloadDialog& dialog) {
             QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                 dialog.windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         },
         0},
        {"a close of the main window",
         [this](DownloadDialog&) {
             QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                 main_.windowHandle());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared in each case, so a count of one shows that this case's own save
        // reached the server.
        served_.server().ClearRequests();
        const milliseconds stood = SaveThen(c.action);
        EXPECT_LT(stood, milliseconds(2000));
        EXPECT_EQ(served_.server().Requests().size(), 1u) << "the save had started";
        EXPECT_EQ(ShownDialog(), nullptr);
        EXPECT_TRUE(std::filesystem::is_empty(saveFolder_)) << "no file, no partial file";
        EXPECT_EQ(mainCloses_, c.mainCloses);
        // The fixture's handler returns true without hiding main_, so main_ stays visible through
        // every case.
        EXPECT_TRUE(main_.isVisible()) << "the close handler closes it, not the window system";
    }
    // The guard still reports closing at the end, because the main-window case told it a close was
    // requested.
    EXPECT_TRUE(guard_.Closing());
}

TEST_F(DownloadDialogWindowTest, WithoutADownloadTheMainWindowIgnoresItsCloseAsUnderAModalDialog) {
    bool mainClosed = false;
    // A close and a keypress are queued to the main window while the dialog stands. 300 ms later
    // the main window's visibility is sampled, and Cancel dismisses the dialog.
    QTimer::singleShot(100, [&] {
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            main_.windowHandle());
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            main_.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    });
    QTimer::singleShot(400, [&] {
        mainClosed = !main_.isVisible();
        Click(Find<QPushButton>(*ShownDialog(), "cancelButton"));
    });
    DownloadDialogRequest request;
    request.urlBase = "http://" + served_.host() + "///pics/";
    request.nameText = "A1|t|2010|.jpg";
    request.saveFolder = saveFolder_.string();
    dialogs_.ShowDownloadDialog(request);
    EXPECT_FALSE(mainClosed) << "the main window stayed open while the dialog stood";
    EXPECT_TRUE(main_.isVisible());
    EXPECT_EQ(mainCloses_, 0) << "no transfer waited: the dialog stands as a modal one does";
    // Save was never clicked, so no transfer was waiting when the close arrived, and the server
    // saw no request.
    EXPECT_TRUE(served_.server().Requests().empty());
}

}  // namespace
}  // namespace kestrova
