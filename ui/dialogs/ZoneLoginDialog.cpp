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
    auto label = [&](std::string_view caption, int left, int top) {
        auto* l = new QLabel(ToQt(caption), this);
        l->setFont(labelFont);
        l->move(left, top);
        return l;
    };
    Label1 = label(texts::kUserNameLabel, 35, 16);
    Label1->setObjectName(QStringLiteral("userNameLabel"));
    Label2 = label(texts::kPasswordLabel, 35, 42);
    Label2->setObjectName(QStringLiteral("passwordLabel"));
    Label3 = label(texts::kCodeLabel, 35, 67);
    Label3->setObjectName(QStringLiteral("codeLabel"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("userNameEdit"));
    Edit1->setGeometry(85, 11, 121, 21);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("passwordEdit"));
    Edit2->setGeometry(85, 36, 121, 21);
    Edit2->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", whatever the style would draw.
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("codeEdit"));
    Edit3->setGeometry(85, 61, 121, 21);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("codeShown"));
    Label4->move(212, 66);
    QFont codeFont = font();
    codeFont.setBold(true);
    Label4->setFont(codeFont);
    QPalette codePalette = Label4->palette();
    codePalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label4->setPalette(codePalette);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("divider"));
    Panel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Panel1->setGeometry(20, 91, 224, 2);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              ToQt(texts::kLoginOkButton), this);
    BitBtn1->setObjectName(QStringLiteral("okButton"));
    BitBtn1->setGeometry(44, 107, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              ToQt(texts::kLoginCancelButton), this);
    BitBtn2->setObjectName(QStringLiteral("cancelButton"));
    BitBtn2->setGeometry(140, 107, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ZoneLoginDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guard_.Run([this] {
        state_.FormShow(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    });
    Label4->setText(ToQt(state_.Label4Caption()));
    Label4->adjustSize();
}

void ZoneLoginDialog::BitBtn1Click() {
    ZoneLoginState::Outcome outcome;
    guard_.Run([&] {
        outcome = state_.BitBtn1Click(FromQt(Edit1->text()), FromQt(Edit2->text()),
                                      FromQt(Edit3->text()), zoneLists_);
    });
    switch (outcome.focus) {
        case ZoneLoginState::Focus::UserName:
            Edit1->setFocus();
            break;
        case ZoneLoginState::Focus::Password:
            Edit2->setFocus();
            break;
        case ZoneLoginState::Focus::Unchanged:
            break;
    }
    if (outcome.selectPassword) {
        Edit2->selectAll();
    }
    if (outcome.closeWithOk) {
        accept();
    }
}

}  // namespace kestrova
