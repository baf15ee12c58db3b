#pragma once

#include <QMainWindow>

namespace kestrova {

// The program's top-level window, made first and empty: only its size and its place in the
// middle of the screen. The ports that own dialogs and boxes (the message boxes, the download
// dialog, the login) take it in their constructors; MainWindow, made later from the state that
// those ports serve, fills it.
class TopLevelWindow : public QMainWindow {
  public:
    TopLevelWindow();
    ~TopLevelWindow() override = default;
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;
};

}  // namespace kestrova
