#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "tests/support/OnceShown.h"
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
    CloseRequest closeRequest;
    QtMessagePort messages(closeRequest);
    for (const auto& c : cases) {
        OnceShown<QMessageBox>(c.end);
        EXPECT_EQ(messages.AskYesNoOrClose("?"), c.expected) << c.how;
        OnceShown<QMessageBox>(c.end);
        EXPECT_EQ(messages.AskYesNo("?"), c.expected == QuestionEnd::Yes) << c.how;
    }
}

// The folder chooser opens at the home folder every time: not at the folder chosen last, which
// the toolkit would otherwise remember for the next showing (and the next run).
TEST(QtFolderChooserTest, EachShowingStartsAtTheHomeFolder) {
    testing::TemporaryHome home;
    const QString chosenFirst = QString::fromStdString((home.root() / "pictures").string());
    std::filesystem::create_directories(chosenFirst.toStdString());
    QtFolderChooser chooser;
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
