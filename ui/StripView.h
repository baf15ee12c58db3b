#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "presentation/ButtonStrip.h"

namespace kestrova {

// Shows a strip of flat buttons on a host widget: the widgets are made anew when buttons are
// added or removed and otherwise only take the buttons' down state and looks.
class StripView {
  public:
    StripView(QWidget* host, const ButtonStrip& strip, std::function<void(std::size_t)> onClick)
        : host_(host), strip_(strip), onClick_(std::move(onClick)) {}

    void Sync();
    const std::vector<QPushButton*>& widgets() const { return widgets_; }

  private:
    QWidget* host_;
    const ButtonStrip& strip_;
    std::function<void(std::size_t)> onClick_;
    std::vector<QPushButton*> widgets_;
    int revision_ = -1;
};

}  // namespace kestrova
