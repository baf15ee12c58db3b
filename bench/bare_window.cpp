// The start-up benchmark's baseline: a bare Qt Widgets window built with the same Qt as the
// client. It marks the moment it has been shown and painted (as the client marks its window,
// the grid filled) and ends.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "ui/FirstPaint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("bare window")));
    window.resize(963, 742);
    new kestrova::AfterFirstPaint(window, [] {
        kestrova::MarkStartupMilestone("shown");
        QCoreApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
