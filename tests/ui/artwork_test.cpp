/*
 * Checks that the splash picture has the window layout's splash size, and that the two network
 * logos are each 148 by 47 and differ from each other.
 */
#include <gtest/gtest.h>

#include "presentation/WindowLayout.h"
#include "ui/Artwork.h"

namespace kestrova {
namespace {

TEST(ArtworkTest, ThePicturesAreCompiledInAtTheSizesTheWindowsLayOut) {
    const QPixmap splash = SplashPicture();
    EXPECT_EQ(splash.size(), QSize(kSplashWidth, kSplashHeight));
    for (const int picture : {0, 1}) {
        EXPECT_EQ(NetworkLogo(picture).size(), QSize(148, 47)) << "logo " << picture;
    }
    EXPECT_NE(NetworkLogo(0).toImage(), NetworkLogo(1).toImage()) << "one logo for each network";
}

}  // namespace
}  // namespace kestrova
