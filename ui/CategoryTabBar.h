#pragma once

#include <QHash>
#include <QSize>
#include <QString>
#include <QTabBar>
#include <QWheelEvent>

namespace kestrova {

// The software tab's category tabs, one per category.
//
// A tab bar lays all its tabs out again at every insertion and asks every tab's size each
// time, so adding n tabs asks n * n / 2 sizes; worked out by the style (a style sheet's rules
// matched anew each time) that holds the window for seconds once there are some thousand
// tabs. Here a tab's size is worked out once per text and kept until the font or the style
// changes, which leaves the tab bar's own bookkeeping as the cost of an insertion.
//
// The wheel never switches the tabs (a tab bar's own wheel would switch and reload a category
// at each notch): it goes on to the window, as a wheel over any other control does.
class CategoryTabBar : public QTabBar {
  public:
    using QTabBar::QTabBar;

  protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    mutable QHash<QString, QSize> sizes_;
    mutable QHash<QString, QSize> minimumSizes_;
};

}  // namespace kestrova
