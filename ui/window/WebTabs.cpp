// The main window's web-page tabs and the counter browser's place (see QtWebBrowsers for the
// browsers themselves), and the filter that keeps the right button from pages 1 to 5.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "presentation/WebPagesPanel.h"
#include "ui/GbkText.h"
#include "ui/window/MainWindow.h"

namespace kestrova {

namespace {

QWidget* MakeBrowserHost(QWidget* parent) {
    auto* host = new QWidget(parent);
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

void MainWindow::BuildWebTabs() {
    for (int page = 1; page <= WebPagesPanel::kPageCount; ++page) {
        auto* sheet = NewTabSheet();
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        QWidget* host = MakeBrowserHost(sheet);
        fill->addWidget(host);
        WebTabSheets[static_cast<std::size_t>(page - 1)] = sheet;
        WebBrowserHosts[static_cast<std::size_t>(page)] = host;
        const int index = PageControl1->addTab(sheet, QString());
        PageControl1->setTabVisible(index, false);  // until the start-up shows it
    }
    // WebBrowserCounter: one pixel in the corner of the latest uploads' panel, outside its
    // layout, where the panel's frame is.
    QWidget* counter = MakeBrowserHost(Panel4);
    counter->setGeometry(0, 0, 1, 1);
    WebBrowserHosts[WebPagesPanel::kCounterBrowser] = counter;

    qApp->installEventFilter(new RightButtonFilter(WebBrowserHosts, this));
}

void MainWindow::SyncWebTabs() {
    const QSignalBlocker quiet(PageControl1);  // showing a tab selects nothing
    for (int page = 1; page <= WebPagesPanel::kPageCount; ++page) {
        const WebPagesPanel::TabSheet& tab = state_.webPages.Tab(page);
        const int index = WebPagesPanel::kFirstPageTabIndex + page - 1;
        PageControl1->setTabText(index, ToQt(tab.caption));
        PageControl1->setTabVisible(index, tab.visible);
    }
}

}  // namespace kestrova
