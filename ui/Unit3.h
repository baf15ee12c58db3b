#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace kestrova {

// The splash window shown while the main window is being made, with its picture (SplashPicture).
class TFrmLoading : public QWidget {
  public:
    TFrmLoading(const QString& applicationTitle, const QPixmap& picture);
    QLabel* Image1;
    QLabel* Label1;  // the slogan
};

}  // namespace kestrova
