// The window tests share one QApplication on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <cstdlib>

#include "platform/WebSandbox.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kestrova::TurnWebSandboxOffForRoot(geteuid() == 0);  // as the program does, before any thread
    // Like the program, no shared OpenGL context is asked for: the web engine makes its own.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
