#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "presentation/EventGuard.h"
#include "tests/support/OnceShown.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/TemporaryHome.h"
#include "ui/ports/QtPorts.h"

namespace kestrova {
namespace {

using testing::OnceShown;

using QuestionEnd = MessagePort::QuestionEnd;

// Each way of ending a Yes/No box, as the question that tells a close apart sees it and as the
// plain question does (where a close answers No).
TEST(QtMessagePortTest, AQuestionTellsTheTitleBarButtonApartFromNo) {
    const struct {
        const char* how;
        std::function<void(QMessageBox&)> end;
        QuestionEnd expected;
    } cases[] = {
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, QuestionEnd::Yes},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, QuestionEnd::No},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
         QuestionEnd::No},
        {"the title-bar button",
         [](QMessageBox& box) {
             QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                 box.windowHandle());
         },
         QuestionEnd::Closed},
    };
    QWidget owner;
    CloseRequest closeRequest;
    QtMessagePort messages(owner, closeRequest);
    for (const auto& c : cases) {
        OnceShown<QMessageBox>(c.end);
        EXPECT_EQ(messages.AskYesNoOrClose("?"), c.expected) << c.how;
        OnceShown<QMessageBox>(c.end);
        EXPECT_EQ(messages.AskYesNo("?"), c.expected == QuestionEnd::Yes) << c.how;
    }
}

// The boxes share the window's close request with the event guard: once the guard has taken
// one, no box comes up (it would hold the handler that the close is ending) and a question
// answers No. Before that, each box comes up and is answered Yes where it asks.
TEST(QtMessagePortTest, OnceTheGuardTakesACloseNoBoxComesUp) {
    QWidget owner;
    CloseRequest closeRequest;
    QtMessagePort messages(owner, closeRequest);
    testing::FakeLifetime lifetime;
    EventGuard guard(messages, lifetime, closeRequest);
    const struct {
        const char* name;
        bool question;
        std::function<bool()> show;  // a question's answer: Yes or not
    } calls[] = {
        {"ShowMessage", false, [&] { return messages.ShowMessage("m"), false; }},
        {"ShowError", false, [&] { return messages.ShowError("e"), false; }},
        {"ShowWarning", false, [&] { return messages.ShowWarning("w"), false; }},
        {"ShowInformation", false, [&] { return messages.ShowInformation("t", "i"), false; }},
        {"AskYesNo", true, [&] { return messages.AskYesNo("?"); }},
        {"AskYesNoOrClose", true,
         [&] { return messages.AskYesNoOrClose("?") == MessagePort::QuestionEnd::Yes; }},
    };
    for (const bool closing : {false, true}) {
        if (closing) {
            guard.CloseRequested();
        }
        for (const auto& c : calls) {
            SCOPED_TRACE(std::string(c.name) + (closing ? ", closing" : ", not closing"));
            int shown = 0;
            QTimer answer;  // answers a box that comes up: Yes where it asks, else its one button
            QObject::connect(&answer, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible()) {
                    return;
                }
                ++shown;
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                (yes ? yes : box->buttons().front())->click();
            });
            answer.start(10);
            const bool yes = c.show();
            EXPECT_EQ(shown, closing ? 0 : 1);
            if (c.question) {
                EXPECT_EQ(yes, !closing);
            }
        }
    }
}

// The folder chooser opens at the home folder every time: not at the folder chosen last, which
// the toolkit would otherwise remember for the next showing (and the next run).
TEST(QtFolderChooserTest, EachShowingStartsAtTheHomeFolder) {
    testing::TemporaryHome home;
    const QString chosenFirst = QString::fromStdString((home.root() / "pictures").string());
    std::filesystem::create_directories(chosenFirst.toStdString());
    QWidget owner;
    QtFolderChooser chooser(owner);
    for (int showing = 0; showing < 2; ++showing) {
        QString startedAt;
        OnceShown<QFileDialog>([&](QFileDialog& dialog) {
            startedAt = dialog.directory().absolutePath();
            dialog.setDirectory(chosenFirst);
            QMetaObject::invokeMethod(&dialog, "accept");  // as "Choose" does
        });
        const std::optional<std::string> chosen = chooser.ChooseFolder("?");
        EXPECT_EQ(startedAt.toStdString(),
                  QDir(QString::fromStdString(home.path())).absolutePath().toStdString())
            << "showing " << showing;
        EXPECT_EQ(chosen, chosenFirst.toStdString()) << "showing " << showing;
    }
}

}  // namespace
}  // namespace kestrova
