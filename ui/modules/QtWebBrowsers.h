#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <array>

#include "presentation/PageUserActions.h"
#include "presentation/Ports.h"
#include "presentation/SteadyClock.h"
#include "ui/modules/WebEngineModule.h"

class QWebEngineProfile;
class QWebEngineView;

namespace kestrova {

// The window's web browsers on Qt WebEngine: the counter browser (0) and the browsers of the
// web-page tabs (1 to 6), each a QWebEngineView made inside a host widget of the window. Built
// into the web engine module (libkestrova_web), which the program loads through
// LazyWebBrowsers once its window has been painted.
//
// No view exists until StartEngine(); until then a navigation is kept and a refresh of a kept
// page is the load that is to come. A browser gets its view when it is first sent somewhere.
// A navigation starts once the event that asked for it has been handled: a refresh asked for in
// the same event makes it one load that bypasses what the engine keeps, so the server is asked
// once. GUI thread only.
//
// The browsers are kept safe: remote pages may not read local files; only http and https
// addresses are loaded, and a page's new window or download goes to the desktop's default
// browser through the opener (http and https only, see WebLinkPolicy) only when the user
// clicked for it in that page (see PageUserActions); a page's box (alert, confirm, prompt)
// comes up only while its tab is shown, just after the user acted in it, and never from the
// counter page or from a page that keeps asking; a page's request for a device or a permission
// is refused. The engine's sandbox stays on, except as root, where it
// cannot run (said once on standard error).
class QtWebBrowsers : public QObject, public WebBrowsersPort {
  public:
    static constexpr int kBrowserCount = kWebBrowserCount;
    using Hosts = WebBrowserHosts;

    explicit QtWebBrowsers(OpenerPort& opener, QObject* parent = nullptr);
    ~QtWebBrowsers() override;  // every page goes before the profile it uses
    QtWebBrowsers(const QtWebBrowsers&) = delete;
    QtWebBrowsers& operator=(const QtWebBrowsers&) = delete;

    // The host widgets, each with a layout the view is put in; set once the window is built.
    void SetHosts(const Hosts& hosts);
    // Starts the engine and makes the views that have a page to load; later navigations make
    // theirs at once.
    void StartEngine();
    bool EngineStarted() const { return profile_ != nullptr; }

    // The view of a browser, or null while it has none.
    QWebEngineView* View(int browser) const;

    void Navigate(int browser, std::string_view url) override;
    void Refresh(int browser) override;

    // Where the engine keeps its profile (cookies, local storage) and its cache: under the XDG
    // data and cache folders, "kestrova/web" in each.
    static QString ProfileFolder();
    static QString CacheFolder();

  protected:
    // Watches the application's input for the user's clicks and keys inside a page.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Browser {
        QPointer<QWidget> host;
        QPointer<QWebEngineView> view;
        QUrl pending;                   // asked for before the view existed
        bool loading = false;           // a load asked for has not finished yet
        bool reloadWhenLoaded = false;  // a refresh came during that load
        QUrl next;                      // asked for during the event being handled, not started yet
        bool nextFresh = false;         // a refresh came in that same event
    };
    Browser& At(int browser);
    QWebEngineView* MakeView(int browser);
    void StartNext(int browser);
    void MakeProfile();
    // The browser whose view shows the page, or whose host holds the widget; -1 when none.
    int BrowserShowing(const QObject* page) const;
    int BrowserHolding(const QWidget* widget) const;
    // The browser's page is on the screen: its tab is the one shown, the window not minimised.
    bool Shown(int browser) const;

    OpenerPort& opener_;
    SteadyClock clock_;
    PageUserActions userActions_{clock_};
    std::array<Browser, kBrowserCount> browsers_;
    QWebEngineProfile* profile_ = nullptr;
    bool started_ = false;
};

// Says once on standard error, when the program runs as root, that the engine's sandbox is off
// (main() turned it off: TurnWebSandboxOffForRoot). The engine calls it when it starts; it
// writes no environment, as other threads read it by then.
void SayWhenWebSandboxIsOff();

}  // namespace kestrova
