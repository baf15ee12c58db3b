#include "ui/Artwork.h"

#include <QLinearGradient>
#include <QPainter>

#include "core/Texts.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"

namespace kestrova {

QPixmap SplashPicture(int width, int height) {
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 90, 190));
    sky.setColorAt(1, QColor(150, 195, 250));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(255, 255, 255, 60));
    for (int x = -height; x < width; x += 24) {
        painter.drawLine(x, height, x + height, 0);
    }
    painter.setPen(Qt::white);
    painter.setFont(SongtiFont(72, true));
    painter.drawText(QRect(0, 40, width, 120), Qt::AlignCenter, ToQt(texts::kAppTitle));
    painter.setFont(SansFont(28, true));
    painter.drawText(QRect(0, 150, width, 50), Qt::AlignCenter, QStringLiteral("Kestrova"));
    return picture;
}

QPixmap NetworkLogo(int picture) {
    QPixmap logo(148, 47);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool first = picture == 1;
    painter.setBrush(first ? QColor(0, 94, 184) : QColor(214, 38, 38));
    painter.setPen(Qt::white);
    painter.drawRoundedRect(QRectF(2, 2, 144, 43), 8, 8);
    painter.setFont(SongtiFont(18, true));
    painter.drawText(logo.rect(), Qt::AlignCenter, ToQt(first ? texts::kTelecom : texts::kNetcom));
    return logo;
}

}  // namespace kestrova
