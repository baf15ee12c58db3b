// Draws the program's pictures, the splash and the two network logos, into PNG files that are
// checked in (ui/resources/pictures) and compiled into the program. Drawn at each start, their
// large Chinese text cost the start-up more than decoding a picture does. Draw them again when
// a drawing changes, on a machine with the program's Chinese fonts (fonts-noto-cjk):
//   QT_QPA_PLATFORM=offscreen build/gui/ui/render_pictures ui/resources/pictures
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "core/Texts.h"
#include "presentation/WindowLayout.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"

namespace {

using namespace kestrova;

QPixmap DrawSplashPicture(int width, int height) {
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

// Picture 1 is the first network's logo, picture 0 the second's.
QPixmap DrawNetworkLogo(int picture) {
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_pictures OUTPUT-FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/");
    const bool saved = DrawSplashPicture(kSplashWidth, kSplashHeight).save(folder + "splash.png") &&
                       DrawNetworkLogo(0).save(folder + "network-logo-0.png") &&
                       DrawNetworkLogo(1).save(folder + "network-logo-1.png");
    return saved ? 0 : 1;
}
