#include "ui/modules/QtWebBrowsers.h"

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHttpRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "presentation/WebLinkPolicy.h"

namespace kestrova {

namespace {

// A page that loads only what WebLinkPolicy lets it, hands new windows to the desktop's
// browser, is granted no device or permission, and puts up its boxes (alert, confirm, prompt)
// only when mayShowBox says so; a box refused answers as one closed at once.
class SafeWebPage : public QWebEnginePage {
  public:
    SafeWebPage(QWebEngineProfile* profile, OpenerPort& opener, std::function<bool()> mayShowBox,
                QObject* parent)
        : QWebEnginePage(profile, parent), opener_(opener), mayShowBox_(std::move(mayShowBox)) {
        connect(this, &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest& request) { HandOn(request); });
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, Feature feature) {
                    setFeaturePermission(origin, feature, PermissionDeniedByUser);
                });
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        return NavigationAction(url.scheme().toStdString(), isMainFrame) == WebLinkAction::Follow;
    }
    // Reached when nobody opened the new window: nothing is made here.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl& origin, const QString& text) override {
        if (mayShowBox_()) {
            QWebEnginePage::javaScriptAlert(origin, text);
        }
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override {
        return mayShowBox_() && QWebEnginePage::javaScriptConfirm(origin, text);
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& proposed,
                          QString* answer) override {
        return mayShowBox_() && QWebEnginePage::javaScriptPrompt(origin, text, proposed, answer);
    }

  private:
    // Only what the user asked for goes out: a script that opens windows by itself would
    // otherwise fill the desktop with them.
    void HandOn(QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        if (request.isUserInitiated() &&
            OutsideAction(url.scheme().toStdString()) == WebLinkAction::HandToDesktopBrowser) {
            opener_.OpenWebAddress(url.toString(QUrl::FullyEncoded).toStdString());
        }
    }

    OpenerPort& opener_;
    std::function<bool()> mayShowBox_;
};

QString UnderXdgFolder(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location) + QStringLiteral("/kestrova/web");
}

}  // namespace

void SayWhenWebSandboxIsOff() {
    static bool said = false;
    if (geteuid() != 0) {
        return;
    }
    if (!said) {
        said = true;
        std::fputs(
            "kestrova: running as root, where the web engine's sandbox cannot run: the web "
            "pages are shown without it\n",
            stderr);
    }
}

QtWebBrowsers::QtWebBrowsers(OpenerPort& opener, QObject* parent)
    : QObject(parent), opener_(opener) {
    // Sees the user's clicks and keys before the pages do (see eventFilter).
    QCoreApplication::instance()->installEventFilter(this);
}

QtWebBrowsers::~QtWebBrowsers() {
    for (Browser& browser : browsers_) {
        delete browser.view.data();
    }
    delete profile_;
}

QString QtWebBrowsers::ProfileFolder() {
    return UnderXdgFolder(QStandardPaths::GenericDataLocation);
}

QString QtWebBrowsers::CacheFolder() {
    return UnderXdgFolder(QStandardPaths::GenericCacheLocation);
}

void QtWebBrowsers::SetHosts(const Hosts& hosts) {
    for (int i = 0; i < kBrowserCount; ++i) {
        browsers_[static_cast<std::size_t>(i)].host = hosts[static_cast<std::size_t>(i)];
    }
}

QtWebBrowsers::Browser& QtWebBrowsers::At(int browser) {
    if (browser < 0 || browser >= kBrowserCount) {
        throw std::out_of_range("no web browser " + std::to_string(browser));
    }
    return browsers_[static_cast<std::size_t>(browser)];
}

QWebEngineView* QtWebBrowsers::View(int browser) const {
    if (browser < 0 || browser >= kBrowserCount) {
        return nullptr;
    }
    return browsers_[static_cast<std::size_t>(browser)].view.data();
}

void QtWebBrowsers::StartEngine() {
    if (started_) {
        return;
    }
    started_ = true;
    for (int i = 0; i < kBrowserCount; ++i) {
        Browser& browser = browsers_[static_cast<std::size_t>(i)];
        if (!browser.pending.isEmpty()) {
            const QUrl url = browser.pending;
            browser.pending.clear();
            browser.loading = true;
            MakeView(i)->load(url);
        }
    }
}

void QtWebBrowsers::MakeProfile() {
    SayWhenWebSandboxIsOff();
    // A named profile keeps its cookies and storage on disk between runs, as a browser does.
    profile_ = new QWebEngineProfile(QStringLiteral("kestrova"));
    QDir().mkpath(ProfileFolder());
    QDir().mkpath(CacheFolder());
    profile_->setPersistentStoragePath(ProfileFolder());
    profile_->setCachePath(CacheFolder());
    profile_->setHttpCacheType(QWebEngineProfile::DiskHttpCache);

    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // A remote page cannot read local files anyway; a local one may not either, nor reach out.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // Windows opened by a script without the user's click are blocked; clicked ones are
    // handed on (SafeWebPage).
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // A page that loads must not take the keyboard from the grid or a search box.
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // No tab shows a page's icon: the server is not asked for one.
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);

    // A download is never run by the program. One the user clicked for in a tab's page goes,
    // if it is http or https, to the desktop's browser, which asks the user as it always does;
    // any other (a script's, an attachment a page answers by itself, the counter page's) is
    // cancelled without a word.
    connect(
        profile_, &QWebEngineProfile::downloadRequested, this,
        [this](QWebEngineDownloadRequest* download) {
            const QUrl url = download->url();
            const int browser = BrowserShowing(download->page());
            download->cancel();
            if (browser >= 0 && userActions_.MayHandOnDownload(browser) &&
                OutsideAction(url.scheme().toStdString()) == WebLinkAction::HandToDesktopBrowser) {
                opener_.OpenWebAddress(url.toString(QUrl::FullyEncoded).toStdString());
            }
        });
}

bool QtWebBrowsers::Shown(int browser) const {
    const QWebEngineView* view = View(browser);
    return view && view->isVisible() && !view->window()->isMinimized();
}

int QtWebBrowsers::BrowserShowing(const QObject* page) const {
    for (int i = 0; i < kBrowserCount; ++i) {
        const QWebEngineView* view = browsers_[static_cast<std::size_t>(i)].view.data();
        if (page && view && view->page() == page) {
            return i;
        }
    }
    return -1;
}

int QtWebBrowsers::BrowserHolding(const QWidget* widget) const {
    for (int i = 0; i < kBrowserCount; ++i) {
        const QWidget* host = browsers_[static_cast<std::size_t>(i)].host.data();
        if (host && (host == widget || host->isAncestorOf(widget))) {
            return i;
        }
    }
    return -1;
}

bool QtWebBrowsers::eventFilter(QObject* watched, QEvent* event) {
    bool acted = false;
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        acted = button == Qt::LeftButton || button == Qt::MiddleButton;
    } else if (event->type() == QEvent::KeyPress) {
        acted = static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape;
    }
    if (acted && watched->isWidgetType()) {
        const int browser = BrowserHolding(static_cast<QWidget*>(watched));
        if (browser >= 0) {
            userActions_.UserActed(browser);
        }
    }
    return false;
}

QWebEngineView* QtWebBrowsers::MakeView(int index) {
    Browser& browser = At(index);
    if (browser.view) {
        return browser.view;
    }
    if (!profile_) {
        MakeProfile();
    }
    auto* view = new QWebEngineView(browser.host);
    view->setPage(new SafeWebPage(
        profile_, opener_, [this, index] { return userActions_.MayShowBox(index, Shown(index)); },
        view));
    view->setFocusPolicy(index == 0 ? Qt::NoFocus : Qt::StrongFocus);
    if (browser.host && browser.host->layout()) {
        browser.host->layout()->addWidget(view);
    }
    view->show();
    connect(view, &QWebEngineView::loadStarted, this, [this, index] { At(index).loading = true; });
    connect(view, &QWebEngineView::loadFinished, this, [this, index](bool) {
        Browser& b = At(index);
        b.loading = false;
        // The refresh that came while the page was loading: the page is loaded once more, so
        // that it comes from the server rather than from what a first load kept.
        if (b.reloadWhenLoaded && b.view) {
            b.reloadWhenLoaded = false;
            b.loading = true;
            b.view->reload();
        }
    });
    browser.view = view;
    return view;
}

void QtWebBrowsers::Navigate(int index, std::string_view url) {
    Browser& browser = At(index);
    // The addresses are ASCII; a stray byte would be escaped rather than guessed at.
    const QUrl address =
        QUrl::fromEncoded(QByteArray(url.data(), static_cast<qsizetype>(url.size())));
    browser.reloadWhenLoaded = false;
    if (!started_) {
        browser.pending = address;
        return;
    }
    MakeView(index);
    browser.loading = true;
    // The load starts once the caller's event has been handled, so that a refresh asked for
    // in the same event (the counter's tick) makes it a fresh load rather than a second one.
    const bool startQueued = !browser.next.isEmpty();
    browser.next = address;
    browser.nextFresh = false;
    if (!startQueued) {
        QMetaObject::invokeMethod(
            this, [this, index] { StartNext(index); }, Qt::QueuedConnection);
    }
}

void QtWebBrowsers::StartNext(int index) {
    Browser& browser = At(index);
    if (browser.next.isEmpty() || !browser.view) {
        return;
    }
    QWebEngineHttpRequest request(browser.next);
    if (browser.nextFresh) {
        // Past any copy the engine keeps, as a reload goes: the request reaches the server.
        request.setHeader("Cache-Control", "no-cache");
        request.setHeader("Pragma", "no-cache");
    }
    browser.next.clear();
    browser.nextFresh = false;
    browser.view->load(request);
}

void QtWebBrowsers::Refresh(int index) {
    Browser& browser = At(index);
    if (!browser.next.isEmpty()) {
        browser.nextFresh = true;  // the navigation just asked for is that fresh load
        return;
    }
    if (!browser.view) {
        if (browser.pending.isEmpty()) {
            throw std::runtime_error("the browser has no page to refresh");
        }
        return;  // the kept page is loaded fresh when the engine starts
    }
    if (browser.loading) {
        browser.reloadWhenLoaded = true;
        return;
    }
    if (browser.view->url().isEmpty()) {
        throw std::runtime_error("the browser has no page to refresh");
    }
    browser.view->reload();
}

}  // namespace kestrova
