#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QToolButton;

namespace kestrova {

// The software tab's category tabs, one per category: the current one white, framed on three
// sides and a little taller, joined to the list below it; the others grey and lower.
//
// Not a QTabBar: a tab bar lays all its tabs out again at every insertion (it looks up the tab
// under the mouse, which lays the tabs out), so filling it with n tabs costs n * n / 2 tab
// layouts, a minute for 16,000 categories. Here the tabs are set all at once, each measured
// once, and only the tabs in view are drawn: setting, drawing and hit-testing take time linear
// in the number of tabs at most. Tabs beyond the right edge are reached by the two arrow
// buttons.
//
// The wheel is not taken (a tab bar's own wheel would switch and reload a category at each
// notch): it goes on to the window, as a wheel over any other control does.
class CategoryTabBar : public QWidget {
    Q_OBJECT

  public:
    explicit CategoryTabBar(QWidget* parent = nullptr);

    // Replaces every tab; the first becomes the current one (none when there is none), with
    // no currentChanged.
    void SetTabs(const QStringList& texts);

    int count() const { return static_cast<int>(texts_.size()); }
    QString tabText(int index) const;
    int currentIndex() const { return current_; }
    // Makes another tab current, scrolls it into view and says so with currentChanged (unless
    // signals are blocked). The current tab again, or an index out of range, changes nothing.
    void setCurrentIndex(int index);
    // Where a tab is drawn in the widget, scrolled as it is now; empty for an index out of
    // range.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void currentChanged(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Measure();
    int TabAt(int x) const;
    int ViewWidth() const;
    void ScrollTo(int offset);
    void ScrollByTabs(int steps);
    void EnsureVisible(int index);
    void PlaceScrollButtons();

    QStringList texts_;
    std::vector<int> edges_;  // edges_[i] is tab i's left edge, edges_.back() the total width
    int current_ = -1;
    int offset_ = 0;  // how far the tabs are scrolled to the left
    QToolButton* scrollLeft_;
    QToolButton* scrollRight_;
};

}  // namespace kestrova
