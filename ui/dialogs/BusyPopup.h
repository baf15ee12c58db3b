#pragma once

#include <QWidget>

namespace kestrova {

// The busy popup "载入中..." shown over the main window while a category reloads.
class BusyPopup : public QWidget {
  public:
    explicit BusyPopup(QWidget* mainWindow);
    // Shows the popup centred over the main window and paints it at once.
    void ShowAndPaint();
};

}  // namespace kestrova
