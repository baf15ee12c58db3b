#include "ui/window/WebTabsView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "presentation/WebPagesPanel.h"
#include "ui/GbkText.h"

namespace kestrova {

namespace {

QWidget* MakeBrowserHost(QWidget* parent, const QString& role) {
    auto* host = new QWidget(parent);
    host->setObjectName(role);
    auto* fill = new QVBoxLayout(host);
    fill->setContentsMargins(0, 0, 0, 0);
    return host;
}

// Sees every mouse event of the application before its widget does: a right-button press,
// release or double click inside the browser of page 1 to 5 goes no further, so those pages
// show no menu. Everything else passes untouched.
class RightButtonFilter : public QObject {
  public:
    RightButtonFilter(const std::array<QWidget*, 7>& hosts, QObject* parent)
        : QObject(parent), hosts_(hosts) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick) {
            return false;
        }
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton ||
            !watched->isWidgetType()) {
            return false;
        }
        auto* target = static_cast<QWidget*>(watched);
        for (int browser = 0; browser < static_cast<int>(hosts_.size()); ++browser) {
            QWidget* host = hosts_[static_cast<std::size_t>(browser)];
            if (host && (host == target || host->isAncestorOf(target))) {
                return WebPagesPanel::DiscardsRightButton(browser);
            }
        }
        return false;
    }

  private:
    std::array<QWidget*, 7> hosts_;
};

}  // namespace

WebTabsView::WebTabsView(QTabWidget* tabs, const std::function<QWidget*()>& newTabSheet,
                         QWidget* counterParent, MainWindowState& state)
    : QObject(tabs), tabs_(tabs), state_(state) {
    for (int page = 1; page <= WebPagesPanel::kPageCount; ++page) {
        QWidget* sheet = newTabSheet();
        sheet->setObjectName(QStringLiteral("webTab%1").arg(page));
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        QWidget* host = MakeBrowserHost(sheet, QStringLiteral("browserHost%1").arg(page));
        fill->addWidget(host);
        hosts_[static_cast<std::size_t>(page)] = host;
        const int index = tabs_->addTab(sheet, QString());
        tabs_->setTabVisible(index, false);  // until the start-up shows it
    }
    // WebBrowserCounter: one pixel in the corner of the latest uploads' panel, outside its
    // layout, where the panel's frame is.
    QWidget* counter = MakeBrowserHost(counterParent, QStringLiteral("browserHost0"));
    counter->setGeometry(0, 0, 1, 1);
    hosts_[WebPagesPanel::kCounterBrowser] = counter;

    qApp->installEventFilter(new RightButtonFilter(hosts_, this));
}

void WebTabsView::Sync() {
    if (!pagesDrawn_.Moved(state_.WebPages().Changes())) {
        return;
    }
    const QSignalBlocker quiet(tabs_);  // showing a tab selects nothing
    for (int page = 1; page <= WebPagesPanel::kPageCount; ++page) {
        const WebPagesPanel::TabSheet& tab = state_.WebPages().Tab(page);
        const int index = WebPagesPanel::kFirstPageTabIndex + page - 1;
        tabs_->setTabText(index, ToQt(tab.caption));
        tabs_->setTabVisible(index, tab.visible);
    }
}

}  // namespace kestrova
