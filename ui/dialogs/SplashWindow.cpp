/*
 * Builds the frameless splash window. The picture fills the whole window, and a panel-blue strip
 * with white bold text (the application title followed by a fixed tail) sits over it at
 * kSloganTop. The window is centred on the primary screen, and a close from the user runs the
 * handler given to SetCloseHandler.
 */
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
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setGeometry(0, 0, kSplashWidth, kSplashHeight);
    picture_->setPixmap(picture);

    slogan_ = new QLabel(this);

    slogan_->setObjectName(QStringLiteral("slogan"));
    slogan_->setAutoFillBackground(true);
    QPalette palette = slogan_->palette();
    palette.setColor(QPalette::Window, kPanelBlue);
    palette.setColor(QPalette::WindowText, Qt::white);
    slogan_->setPalette(palette);
    slogan_->setFont(SongtiFont(kSloganHeight, true));
    // The slogan's width follows its GBK byte count, 11 pixels a byte.
    const std::string slogan = FromQt(applicationTitle) + std::string(texts::kSloganTail);
    slogan_->setText(ToQt(slogan));
    // The size passed is the byte length of the GBK text, not its character count, so each
    // two-byte Chinese character widens the strip twice as much as an ASCII one.
    const SloganGeometry geometry = SloganLabelGeometry(slogan.size(), picture_->width());
    slogan_->setGeometry(geometry.left, kSloganTop, geometry.width, kSloganHeight);

    // primaryScreen can be null when there is no screen; the window then stays where Qt places it.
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
