#pragma once

#include <QLabel>
#include <QWidget>

namespace kestrova {

// The splash window shown while the main window is being made.
class TFrmLoading : public QWidget {
  public:
    explicit TFrmLoading(const QString& applicationTitle);
    QLabel* Image1;
    QLabel* Label1;  // the slogan
};

}  // namespace kestrova
