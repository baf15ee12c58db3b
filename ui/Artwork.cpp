#include "ui/Artwork.h"

#include <QImageReader>
#include <QPainter>

namespace kestrova {

namespace {

// Read as the PNG it is by the built-in reader: a reader left to find the format offers the
// picture to every image format plugin first, loading each one for that (four libraries here).
QPixmap Picture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

QPixmap SplashPicture() {
    return Picture(QStringLiteral(":/pictures/splash.png"));
}

QPixmap NetworkLogo(int picture) {
    return Picture(picture == 1 ? QStringLiteral(":/pictures/network-logo-1.png")
                                : QStringLiteral(":/pictures/network-logo-0.png"));
}

QPixmap FailedServerMark() {
    QPixmap mark(8, 8);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    painter.drawEllipse(QRectF(0.5, 0.5, 7, 7));
    return mark;
}

}  // namespace kestrova
