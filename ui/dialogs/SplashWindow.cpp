#include "ui/dialogs/SplashWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "core/Texts.h"
#include "presentation/WindowLayout.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"

namespace kestrova {

SplashWindow::SplashWindow(const QString& applicationTitle, const QPixmap& picture)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(applicationTitle);  // what a task bar names it by
    setFixedSize(kSplashWidth, kSplashHeight);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("picture"));
    Image1->setGeometry(0, 0, kSplashWidth, kSplashHeight);
    Image1->setPixmap(picture);

    Label1 = new QLabel(this);

    Label1->setObjectName(QStringLiteral("slogan"));
    Label1->setAutoFillBackground(true);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::Window, kPanelBlue);
    palette.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(palette);
    Label1->setFont(SongtiFont(kSloganHeight, true));
    // The slogan's width follows its GBK byte count, 11 pixels a byte.
    const std::string slogan = FromQt(applicationTitle) + std::string(texts::kSloganTail);
    Label1->setText(ToQt(slogan));
    const SloganGeometry geometry = SloganLabelGeometry(slogan.size(), Image1->width());
    Label1->setGeometry(geometry.left, kSloganTop, geometry.width, kSloganHeight);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    if (onClose_) {
        onClose_();
    }
    event->accept();
}

}  // namespace kestrova
