/*
 * Shows ZoneLoginState's login form: three captions, three line edits, a label showing the code,
 * and OK and Cancel buttons. On each showing the state receives the current time in milliseconds,
 * and the code it then gives is shown in bold blue beside the code field. OK passes the three
 * typed texts and the zone lists to the state under the EventGuard. It then applies the returned
 * outcome: which field gets focus, whether the password is selected, and whether the dialog
 * accepts.
 */
#include "ui/dialogs/ZoneLoginDialog.h"

#include <QDateTime>
#include <QStyle>

#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "zone/ZoneTexts.h"

namespace kestrova {

ZoneLoginDialog::ZoneLoginDialog(QWidget* owner, ZoneLoginPorts ports, EventGuard& guard,
                                 std::vector<TextList>& zoneLists)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      state_(ports),
      guard_(guard),
      zoneLists_(zoneLists) {
    setWindowTitle(ToQt(texts::kLoginCaption));
    setFixedSize(252, 144);
    const QFont labelFont = SongtiFont(12);
    // Makes a caption in the shared 12-point font, placed by its top-left corner only; its size
    // follows from its text.
    auto label = [&](std::string_view caption, int left, int top) {
        auto* l = new QLabel(ToQt(caption), this);
        l->setFont(labelFont);
        l->move(left, top);
        return l;
    };
    userNameLabel_ = label(texts::kUserNameLabel, 35, 16);
    userNameLabel_->setObjectName(QStringLiteral("userNameLabel"));
    passwordLabel_ = label(texts::kPasswordLabel, 35, 42);
    passwordLabel_->setObjectName(QStringLiteral("passwordLabel"));
    codeLabel_ = label(texts::kCodeLabel, 35, 67);
    codeLabel_->setObjectName(QStringLiteral("codeLabel"));
    userNameEdit_ = new QLineEdit(this);
    userNameEdit_->setObjectName(QStringLiteral("userNameEdit"));
    userNameEdit_->setGeometry(85, 11, 121, 21);
    passwordEdit_ = new QLineEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit_->setGeometry(85, 36, 121, 21);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", whatever the style would draw.
    passwordEdit_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    codeEdit_ = new QLineEdit(this);
    codeEdit_->setObjectName(QStringLiteral("codeEdit"));
    codeEdit_->setGeometry(85, 61, 121, 21);
    codeShown_ = new QLabel(this);
    codeShown_->setObjectName(QStringLiteral("codeShown"));
    codeShown_->move(212, 66);
    QFont codeFont = font();
    codeFont.setBold(true);
    codeShown_->setFont(codeFont);
    QPalette codePalette = codeShown_->palette();
    codePalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    codeShown_->setPalette(codePalette);
    divider_ = new QFrame(this);
    divider_->setObjectName(QStringLiteral("divider"));
    divider_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    divider_->setGeometry(20, 91, 224, 2);
    okButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                ToQt(texts::kLoginOkButton), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(44, 107, 75, 25);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                    ToQt(texts::kLoginCancelButton), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(140, 107, 75, 25);
    connect(okButton_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Cancel goes straight to reject and never reaches the state.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void ZoneLoginDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guard_.Run([this] {
        // The state's code is read only after FormShow has run, so the label shows the code made
        // for this showing.
        state_.FormShow(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    });
    codeShown_->setText(ToQt(state_.Label4Caption()));
    // The label was placed with move alone, so without adjustSize it would keep its earlier size
    // and could cut off the new text.
    codeShown_->adjustSize();
}

void ZoneLoginDialog::BitBtn1Click() {
    // If the guarded call leaves outcome unassigned, its default values are what the switch and
    // checks below read.
    ZoneLoginState::Outcome outcome;
    guard_.Run([&] {
        outcome = state_.BitBtn1Click(FromQt(userNameEdit_->text()), FromQt(passwordEdit_->text()),
                                      FromQt(codeEdit_->text()), zoneLists_);
    });
    switch (outcome.focus) {
        case ZoneLoginState::Focus::UserName:
            userNameEdit_->setFocus();
            break;
        case ZoneLoginState::Focus::Password:
            passwordEdit_->setFocus();
            break;
        case ZoneLoginState::Focus::Unchanged:
            break;
    }
    // Selecting the whole password lets the user type over it at once.
    if (outcome.selectPassword) {
        passwordEdit_->selectAll();
    }
    // Only an outcome that asks for it closes the dialog with Accepted, after which User() holds
    // the name.
    if (outcome.closeWithOk) {
        accept();
    }
}

}  // namespace kestrova
