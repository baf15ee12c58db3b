#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "ui/ports/QtPorts.h"

namespace kestrova {
namespace {

TEST(SoundTest, TheModuleLoadsOnlyWhenAskedAndAPlayDoesNotWaitForTheSound) {
    QtSound sound;
    EXPECT_FALSE(sound.Loaded()) << "the start-up must not wait for the sound system";
    sound.Prepare();
    ASSERT_TRUE(sound.Loaded()) << "the sound module is found in the build tree";

    // The sound lasts about 1.4 s; offscreen there may be no audio device at all.
    QElapsedTimer clock;
    clock.start();
    sound.Play();
    sound.Play();
    EXPECT_LT(clock.elapsed(), 700);
}

}  // namespace
}  // namespace kestrova
