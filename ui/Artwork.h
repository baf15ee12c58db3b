#pragma once

#include <QPixmap>

namespace kestrova {

// The program's own pictures, compiled in (drawn by ui/resources/render_pictures).
QPixmap SplashPicture();  // kSplashWidth x kSplashHeight
// The network logos of the image list: picture 0 the second network, picture 1 the first.
QPixmap NetworkLogo(int picture);
// The small mark beside a server choice whose last fetch failed: a red dot, 8 x 8 pixels.
QPixmap FailedServerMark();

}  // namespace kestrova
