#pragma once

#include <QPixmap>

namespace kestrova {

// The program's own pictures, painted at start instead of shipped as files.
QPixmap SplashPicture(int width, int height);
// The network logos of the image list: picture 0 the second network, picture 1 the first.
QPixmap NetworkLogo(int picture);

}  // namespace kestrova
