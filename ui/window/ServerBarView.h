#pragma once

#include <QIcon>
#include <QObject>
#include <array>
#include <cstdint>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kestrova {

// The choice of server on one of the two tabs: the two network buttons, the three libraries
// with their measured speeds, the speed test and, on the picture tab, the network's logo. Each
// choice carries its server's health as a tooltip and a mark for a server that failed last.
class ServerBarView : public QObject {
  public:
    enum class Tab { Library, Software };

    // On the picture tab the network buttons stand in networkRow and the rest in choiceRow; on
    // the software tab all of them in one group (the same widget twice).
    ServerBarView(Tab tab, QWidget* networkRow, QWidget* choiceRow, MainWindowState& state,
                  HandleEvent handle);

    void Sync();

  private:
    void BuildLibraryTab(QWidget* networkRow, QWidget* choiceRow);
    void BuildSoftwareTab(QWidget* group);
    void Forward(QAbstractButton* button, void (ServerSelection::*handler)());
    void SyncChoices();
    void SyncHealth();
    void ShowHealth(QAbstractButton* choice, std::int32_t index);

    const Tab tab_;
    MainWindowState& state_;
    HandleEvent handle_;
    QPushButton* telecomButton_ = nullptr;
    QPushButton* netcomButton_ = nullptr;
    QLabel* networkLogo_ = nullptr;  // picture tab only
    QPushButton* speedTestButton_ = nullptr;
    std::array<QRadioButton*, 3> libraryChoices_{};
    std::array<QLabel*, 3> speeds_{};
    QIcon failedMark_;
    DrawnChanges choicesDrawn_;
    DrawnChanges healthDrawn_;
};

}  // namespace kestrova
