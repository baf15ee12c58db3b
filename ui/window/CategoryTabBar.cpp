/*
 * A tab strip that measures each text once into a list of edges, the running sum of tab widths.
 * Scrolling is one offset subtracted from those edges. Hit-testing and drawing search the edges
 * rather than walking every tab. Measure must run after the texts or the font change, and
 * PlaceScrollButtons before ScrollTo, since the width in view depends on whether the arrows show.
 * The arrows sit at the right end and step one tab at a time.
 */
#include "ui/window/CategoryTabBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace kestrova {

namespace {

constexpr int kPadding = 6;  // on each side of a tab's text
constexpr int kTabHeight = 20;
constexpr int kButtonWidth = 16;  // each of the two scroll arrows
constexpr int kLowerBy = 2;       // how much lower the tabs other than the current one stand
constexpr QRgb kCurrentFace = 0xffffff;
constexpr QRgb kOtherFace = 0xd6d6d6;
constexpr QRgb kFrame = 0x8c8c8c;

}  // namespace

CategoryTabBar::CategoryTabBar(QWidget* parent)
    : QWidget(parent), scrollLeft_(new QToolButton(this)), scrollRight_(new QToolButton(this)) {
    // Holds the invariant that edges_ has one more entry than there are tabs, even with none, so
    // edges_.back() is always the total width.
    edges_.push_back(0);
    scrollLeft_->setArrowType(Qt::LeftArrow);
    scrollRight_->setArrowType(Qt::RightArrow);
    for (QToolButton* button : {scrollLeft_, scrollRight_}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
    }
    connect(scrollLeft_, &QToolButton::clicked, this, [this] { ScrollByTabs(-1); });
    connect(scrollRight_, &QToolButton::clicked, this, [this] { ScrollByTabs(1); });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CategoryTabBar::SetTabs(const QStringList& texts) {
    texts_ = texts;
    // The offset goes back to zero, so a new set of tabs starts scrolled to the left.
    current_ = texts_.isEmpty() ? -1 : 0;
    offset_ = 0;
    Measure();
}

QString CategoryTabBar::tabText(int index) const {
    return index >= 0 && index < count() ? texts_[index] : QString();
}

void CategoryTabBar::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == current_) {
        return;  // the current tab again: the tabs stay where the user scrolled them
    }
    current_ = index;
    EnsureVisible(index);
    update();
    emit currentChanged(index);
}

QRect CategoryTabBar::tabRect(int index) const {
    if (index < 0 || index >= count()) {
        return {};
    }
    const auto i = static_cast<std::size_t>(index);
    // For example, with edges 0, 42, 104 and an offset of 30, tab 1 is drawn from x 12, 62 wide,
    // on the bottom kTabHeight rows of the widget.
    return QRect(edges_[i] - offset_, height() - kTabHeight, edges_[i + 1] - edges_[i], kTabHeight);
}

QSize CategoryTabBar::sizeHint() const {
    // Asks for the full width of the tabs but no more than 400, so a long list does not widen the
    // window; the arrows reach the rest.
    return {std::min(edges_.back(), 400), kTabHeight};
}

QSize CategoryTabBar::minimumSizeHint() const {
    return {2 * kButtonWidth, kTabHeight};
}

void CategoryTabBar::Measure() {
    edges_.assign(1, 0);
    edges_.reserve(static_cast<std::size_t>(count()) + 1);
    const QFontMetrics metrics = fontMetrics();
    for (const QString& text : texts_) {
        // For texts 30 and 50 wide, the edges become 0, 42, 104: each tab adds its text and
        // kPadding on both sides.
        edges_.push_back(edges_.back() + metrics.horizontalAdvance(text) + 2 * kPadding);
    }
    // The arrows are placed first because ScrollTo clamps against ViewWidth, which depends on
    // whether they are visible.
    PlaceScrollButtons();
    ScrollTo(offset_);
    updateGeometry();
    update();
}

int CategoryTabBar::ViewWidth() const {
    // When the arrows show, they take 2 * kButtonWidth from the right and the tabs are clipped to
    // what is left.
    return scrollRight_->isVisible() ? std::max(0, width() - 2 * kButtonWidth) : width();
}

int CategoryTabBar::TabAt(int x) const {
    if (x < 0 || x >= ViewWidth()) {
        return -1;
    }
    const int at = x + offset_;
    // upper_bound finds the first edge past the point, and the tab is the one before it: with
    // edges 0, 42, 104, x 50 finds 104, so tab 1. A point past the last tab gives -1.
    const auto after = std::upper_bound(edges_.begin(), edges_.end(), at);
    const auto index = static_cast<int>(after - edges_.begin()) - 1;
    return index < count() ? index : -1;
}

void CategoryTabBar::ScrollTo(int offset) {
    // The offset is kept between zero and the total width less the view, so the last tab's right
    // edge never leaves the right end of the view.
    const int most = std::max(0, edges_.back() - ViewWidth());
    offset_ = std::clamp(offset, 0, most);
    scrollLeft_->setEnabled(offset_ > 0);
    scrollRight_->setEnabled(offset_ < most);
    update();
}

void CategoryTabBar::ScrollByTabs(int steps) {
    // From the first tab whose left edge is in view (or just left of it), one tab on.
    const auto first = std::upper_bound(edges_.begin(), edges_.end() - 1, offset_) - 1;
    const auto at = static_cast<std::ptrdiff_t>(first - edges_.begin()) + steps;
    const auto last = static_cast<std::ptrdiff_t>(edges_.size()) - 1;
    // A step past either end is clamped to the first or the final edge, and ScrollTo clamps that
    // again to the offset allowed.
    ScrollTo(edges_[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(at, 0, last))]);
}

void CategoryTabBar::EnsureVisible(int index) {
    const auto i = static_cast<std::size_t>(index);
    // A tab cut off on the left is brought to the left edge; one cut off on the right is brought
    // just to the right edge; a tab already in view leaves the offset alone.
    if (edges_[i] < offset_) {
        ScrollTo(edges_[i]);
    } else if (edges_[i + 1] > offset_ + ViewWidth()) {
        ScrollTo(edges_[i + 1] - ViewWidth());
    }
}

void CategoryTabBar::PlaceScrollButtons() {
    // Compared with the whole width, since the arrows are not yet counted; they are then placed at
    // the right end whether shown or not.
    const bool needed = edges_.back() > width();
    scrollLeft_->setVisible(needed);
    scrollRight_->setVisible(needed);
    scrollLeft_->setGeometry(width() - 2 * kButtonWidth, 0, kButtonWidth, height());
    scrollRight_->setGeometry(width() - kButtonWidth, 0, kButtonWidth, height());
}

void CategoryTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(0, 0, ViewWidth(), height());
    painter.setFont(font());
    // Drawing starts at the tab under the view's left edge and stops at the first tab past its
    // right, so only the tabs in view are drawn.
    const int first = std::max(0, TabAt(0));
    for (int i = first; i < count(); ++i) {
        const QRect rect = tabRect(i);
        if (rect.left() >= ViewWidth()) {
            break;
        }
        const bool current = i == current_;
        // The others stand lower; the current one reaches the list with no line under it.
        const QRect face = rect.adjusted(0, current ? 0 : kLowerBy, 0, 0);
        painter.fillRect(face, QColor(current ? kCurrentFace : kOtherFace));
        painter.setPen(QColor(kFrame));
        painter.drawLine(face.topLeft(), face.bottomLeft());
        painter.drawLine(face.topLeft(), face.topRight());
        painter.drawLine(face.topRight(), face.bottomRight());
        if (!current) {
            // Only the other tabs are closed at the bottom; the current one stays open there to
            // join the list below.
            painter.drawLine(face.bottomLeft(), face.bottomRight());
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(face, Qt::AlignCenter, texts_[i]);
    }
}

void CategoryTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press outside every tab, or over the arrows' area, finds -1 and changes nothing.
    const int index = TabAt(event->position().toPoint().x());
    if (index >= 0) {
        setCurrentIndex(index);
    }
}

void CategoryTabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceScrollButtons();
    // A wider widget may allow less scrolling, so the offset is clamped again.
    ScrollTo(offset_);
}

void CategoryTabBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Text widths depend on the font and style, so the edges are measured again.
        Measure();
    }
}

void CategoryTabBar::wheelEvent(QWheelEvent* event) {
    event->ignore();  // not taken: the parents, and the window last, see it
}

}  // namespace kestrova
