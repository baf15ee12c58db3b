#pragma once

#include <QObject>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"

class QCheckBox;
class QWidget;

namespace kestrova {

// The three check boxes in the tab row's free space: the zone switch (hidden, ticked by the
// program alone, read by other handlers), the Chinese names and the sound. Their places follow
// the window's width.
class OptionChecksView : public QObject {
  public:
    OptionChecksView(QWidget* window, MainWindowState& state, HandleEvent handle);

    void Sync();

  private:
    MainWindowState& state_;
    HandleEvent handle_;
    QCheckBox* zoneMode_;
    QCheckBox* chineseNames_;
    QCheckBox* playSound_;
    DrawnChanges optionsDrawn_;
    DrawnChanges zoneDrawn_;
    DrawnChanges frameDrawn_;
};

}  // namespace kestrova
