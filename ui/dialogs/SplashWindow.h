#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace kestrova {

// The splash window shown while the main window is being made, with its picture (SplashPicture).
// A borderless window of the ordinary kind, not one typed as a splash: a desktop lets the user
// close an ordinary window (a key, the task bar), where it offers no close for a splash. The
// user's close goes to the close handler, which ends the program.
class SplashWindow : public QWidget {
  public:
    SplashWindow(const QString& applicationTitle, const QPixmap& picture);
    void SetCloseHandler(std::function<void()> onClose) { onClose_ = std::move(onClose); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* picture_;
    QLabel* slogan_;
    std::function<void()> onClose_;
};

}  // namespace kestrova
