#pragma once

#include <QObject>
#include <QThreadPool>
#include <QWidget>
#include <string>
#include <vector>

#include "downloads/Ports.h"
#include "platform/DesktopEntries.h"

namespace kestrova {

// Opens a file with the desktop's default application for its type; only when no application
// is associated with the type, offers a chooser of the installed applications that can take
// it. Failures are silent.
//
// No outside program runs on the GUI thread, nor is waited for there: the file's type, the
// desktop's default for it (asked of `xdg-mime`, which may take seconds) and the installed
// applications are looked up on a thread of the opener's own, which also starts the program
// that opens the file. Only the chooser, a dialog, is shown on the GUI thread. The file's path
// goes to the program byte for byte, whatever its encoding.
class QtFileOpener : public FileOpenPort {
  public:
    // The chooser is owned by the owner window.
    explicit QtFileOpener(QWidget& owner);
    // Waits for a look-up still running (at most the few seconds `xdg-mime` is given).
    ~QtFileOpener() override;
    QtFileOpener(const QtFileOpener&) = delete;
    QtFileOpener& operator=(const QtFileOpener&) = delete;

    // GUI thread only; returns at once.
    void OpenWithDefaultApplication(const std::string& nativePath) override;

  private:
    // GUI thread: the chooser of the applications found, then the one chosen is started.
    void ChooseAndOpen(const std::string& nativePath, const std::vector<DesktopApplication>& apps);

    QWidget& owner_;
    QObject guiThread_;    // lives on the GUI thread: the look-ups hand the chooser to it
    QThreadPool lookUps_;  // destroyed first, so that no look-up outlives what it hands to
};

}  // namespace kestrova
