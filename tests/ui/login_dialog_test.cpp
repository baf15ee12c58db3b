/*
 * Builds a ZoneLoginDialog over a settings store in a temporary home and checks its title, size,
 * control geometry and masked password field. Clicking OK with empty fields must raise three
 * messages and leave the dialog open. Clicking OK with a name, a password and the shown code must
 * accept the dialog while a 5 ms timer keeps ticking, and must store a password entry under the
 * user's key.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTimer>

#include "tests/support/Fakes.h"
#include "tests/support/FindWidget.h"
#include "tests/support/TemporaryHome.h"
#include "ui/dialogs/ZoneLoginDialog.h"
#include "ui/ports/QtSlowWork.h"
#include "zone/ZoneStore.h"
#include "zone/ZoneTexts.h"

namespace kestrova {
namespace {

using testing::Find;

TEST(LoginDialogTest, ShowsItsControlsWhereTheyBelongAndRegistersOffTheGuiThread) {
    testing::TemporaryHome home;
    testing::FakeMessages messages;
    testing::FakeLifetime lifetime;
    CloseRequest closeRequest;
    EventGuard guard(messages, lifetime, closeRequest);
    ZoneStore store(home.path() + "/MySelect.ini");
    // The dialog runs its slow work, the password derivation, through this QtSlowWork; the timer
    // below checks that events keep flowing meanwhile.
    QtSlowWork slowWork;
    std::vector<TextList> lists(2);
    ZoneLoginDialog dialog(nullptr, {messages, store, slowWork}, guard, lists);
    dialog.show();
    QApplication::processEvents();

    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("登陆专区"));
    EXPECT_EQ(dialog.size(), QSize(252, 144));
    const struct {
        QWidget* widget;
        QRect where;
    } placed[] = {
        {Find<QLineEdit>(dialog, "userNameEdit"), {85, 11, 121, 21}},
        {Find<QLineEdit>(dialog, "passwordEdit"), {85, 36, 121, 21}},
        {Find<QLineEdit>(dialog, "codeEdit"), {85, 61, 121, 21}},
        {Find<QFrame>(dialog, "divider"), {20, 91, 224, 2}},
        {Find<QPushButton>(dialog, "okButton"), {44, 107, 75, 25}},
        {Find<QPushButton>(dialog, "cancelButton"), {140, 107, 75, 25}},
    };
    for (const auto& p : placed) {
        EXPECT_EQ(p.widget->geometry(), p.where) << p.widget->metaObject()->className();
    }
    EXPECT_EQ(Find<QLabel>(dialog, "userNameLabel")->pos(), QPoint(35, 16));
    EXPECT_EQ(Find<QLabel>(dialog, "codeShown")->pos(), QPoint(212, 66));
    EXPECT_EQ(Find<QLineEdit>(dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Find<QLineEdit>(dialog, "passwordEdit")
                  ->style()
                  ->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                              Find<QLineEdit>(dialog, "passwordEdit")),
              '*');
    // The shown code must be a number from 1000 to 9998; it is typed back below so that the code
    // check passes.
    const int code = Find<QLabel>(dialog, "codeShown")->text().toInt();
    EXPECT_GE(code, 1000);
    EXPECT_LE(code, 9998);

    // The checks leave the dialog open with the focus on the password.
    Find<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(messages.messages.size(), 3u) << "name, password and code";
    EXPECT_TRUE(dialog.isVisible());

    // A registration: the window keeps running its timers during the derivation.
    int ticks = 0;
    // The timer counts ticks every 5 ms; any tick during the accepting click shows that events
    // were processed while OK's handler ran.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    Find<QLineEdit>(dialog, "userNameEdit")->setText(QStringLiteral("Ann"));
    Find<QLineEdit>(dialog, "passwordEdit")->setText(QStringLiteral("secret"));
    Find<QLineEdit>(dialog, "codeEdit")->setText(Find<QLabel>(dialog, "codeShown")->text());
    Find<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.User(), "Ann");
    EXPECT_GT(ticks, 0) << "the event loop ran while the password was derived";
    // The key joins a fixed prefix with the user name. Only non-emptiness is checked, not the
    // derived value.
    EXPECT_FALSE(store.Read("QUILMARET_Ann", "UserPassword").empty());
}

}  // namespace
}  // namespace kestrova
