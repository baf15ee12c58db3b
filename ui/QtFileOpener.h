#pragma once

#include <QWidget>

#include "downloads/Ports.h"

namespace kestrova {

// Opens a file with the desktop's default application for its type; only when no application
// is associated with the type, offers a chooser of the installed applications that can take
// it. Failures are silent.
class QtFileOpener : public FileOpenPort {
  public:
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void OpenWithDefaultApplication(const std::string& nativePath) override;

  private:
    QWidget* owner_ = nullptr;
};

}  // namespace kestrova
