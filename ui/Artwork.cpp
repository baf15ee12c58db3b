#include "ui/Artwork.h"

#include <QImageReader>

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

}  // namespace kestrova
