#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Fakes.h"
#include "tests/support/FindWidget.h"
#include "tests/support/ServedFolder.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WindowFixture.h"
#include "ui/modules/QtWebBrowsers.h"
#include "ui/ports/LazyWebBrowsers.h"
#include "ui/window/MainWindow.h"
#include "ui/window/TopLevelWindow.h"

namespace kestrova {
namespace {

using testing::Find;

using namespace std::chrono_literals;
using Call = testing::FakeWebBrowsers::Call;

// The window with its browsers faked: what the tab row and the mouse do.
class WebTabsTest : public testing::WindowFixture {
  protected:
    WebTabsTest() {
        Configuration("建筑|jz|.jpg");
        Document("qv/Page0.dat", "0\tA0|甲|2026-12-01\r\n0\r\n");
        Document("qv/Changer0.dat", "s1\r\n7\r\n2026-12-16 06:50\r\n0\r\n");
    }
};

TEST_F(WebTabsTest, SixTabsAfterTheStartUpWithTheEmptyTitledOnesHidden) {
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    for (int i = 2; i < Find<QTabWidget>(form, "pageTabs")->count(); ++i) {
        EXPECT_FALSE(Find<QTabWidget>(form, "pageTabs")->isTabVisible(i))
            << "hidden until the start-up ends";
    }
    state->StartUp();
    form.SyncFromState();
    topLevel.show();
    QApplication::processEvents();

    const char* const titles[] = {"图库模式", "软件模式", "图库首页", "澳门图库",
                                  "开奖直播", "备份图库", "",         ""};
    ASSERT_EQ(Find<QTabWidget>(form, "pageTabs")->count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Find<QTabWidget>(form, "pageTabs")->tabText(i), QString::fromUtf8(titles[i]))
            << "tab " << i;
        EXPECT_EQ(Find<QTabWidget>(form, "pageTabs")->isTabVisible(i), i < 6) << "tab " << i;
    }
    EXPECT_EQ(Find<QTabWidget>(form, "pageTabs")->widget(2), Find<QWidget>(form, "webTab1"));
    EXPECT_EQ(Find<QTabWidget>(form, "pageTabs")->currentIndex(), 0)
        << "showing the tabs selects none of them";
    QWidget* counter = Find<QWidget>(form, "browserHost0");
    EXPECT_EQ(counter->size(), QSize(1, 1));
    EXPECT_TRUE(Find<QFrame>(form, "latestUploadsPanel")->isAncestorOf(counter));

    ports.webBrowsers.calls.clear();
    Find<QTabWidget>(form, "pageTabs")->setCurrentIndex(4);  // 开奖直播
    Find<QTabWidget>(form, "pageTabs")->setCurrentIndex(0);  // 图库模式
    const std::vector<Call> refreshed = {{Call::Refresh, 3, {}}};
    EXPECT_EQ(ports.webBrowsers.calls, refreshed);
}

TEST_F(WebTabsTest, AFailedRefreshShowsTheBoxOfItsOwn) {
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    ports.webBrowsers.failingRefreshes = {2};
    Find<QTabWidget>(form, "pageTabs")->setCurrentIndex(3);  // 澳门图库
    ASSERT_EQ(ports.messages.titled.size(), 1u);
    EXPECT_EQ(GbkToUtf8(ports.messages.titled[0].title), "错误！");
    EXPECT_TRUE(ports.messages.errors.empty());
}

// Counts the right-button events that reach a widget past the application's filters.
class RightButtonProbe : public QObject {
  public:
    explicit RightButtonProbe(QObject* watched) { watched->installEventFilter(this); }
    int seen = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
             type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            ++seen;
        }
        return false;
    }
};

// Sends a right-button press, release and double click to the widget, as the window system
// would deliver them.
void RightClick(QWidget* target) {
    const QPointF at(0, 0);
    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::RightButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

TEST_F(WebTabsTest, TheRightButtonStopsAtPagesOneToFiveButNotAtTheGrid) {
    TopLevelWindow topLevel;
    MainWindow form(topLevel, Window());
    state->StartUp();
    form.SyncFromState();
    topLevel.show();
    QApplication::processEvents();

    struct Case {
        const char* where;
        QWidget* target;
        int reaching;  // of the three right-button events
    };
    // Something inside each browser's place, as the engine's own widget is.
    auto inside = [&](int browser) {
        QWidget* host = Find<QWidget>(form, "browserHost" + QString::number(browser));
        auto* child = new QWidget(host);
        host->layout()->addWidget(child);
        return child;
    };
    const Case cases[] = {
        {"page 1", inside(1), 0},
        {"page 5", inside(5), 0},
        {"page 6", inside(6), 3},
        {"the counter", inside(0), 3},
        {"the picture grid", Find<QTableView>(form, "pictureGrid")->viewport(), 3},
        {"the latest uploads", Find<QTreeView>(form, "latestUploadsList")->viewport(), 3},
    };
    for (const Case& c : cases) {
        RightButtonProbe probe(c.target);
        RightClick(c.target);
        EXPECT_EQ(probe.seen, c.reaching) << c.where;
    }

    // The left button is not the filter's business, inside a page either.
    QWidget* page1 = cases[0].target;
    int leftSeen = 0;
    struct LeftProbe : QObject {
        int* seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress) {
                ++*seen;
            }
            return false;
        }
    } left;
    left.seen = &leftSeen;
    page1->installEventFilter(&left);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), page1->mapToGlobal(QPointF(0, 0)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page1, &press);
    EXPECT_EQ(leftSeen, 1);
}

// A real engine, offscreen, against the catalogue server on loopback.
class WebEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                               QStringLiteral("/QtWebEngineProcess");
        if (!QFileInfo(helper).isExecutable()) {
            GTEST_SKIP() << "the web engine's helper process is not installed ("
                         << helper.toStdString()
                         << "): the engine cannot start here; install libqt6webenginecore6-bin";
        }
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            hosts[i] = new QWidget(&window);
            new QVBoxLayout(hosts[i]);
            hosts[i]->resize(400, 300);
        }
        browsers.SetHosts(hosts);
        window.resize(400, 300);
        window.show();
    }
    bool Requested(const std::string& path, std::size_t times = 1) {
        const auto requests = served.server().Requests();
        return static_cast<std::size_t>(
                   std::count_if(requests.begin(), requests.end(),
                                 [&](const RequestRecord& r) { return r.path == path; })) >= times;
    }
    std::string Url(const std::string& path) const {
        return "http://" + served.host() + "///" + path;
    }
    static void Pump() { QApplication::processEvents(QEventLoop::AllEvents, 20); }

    testing::TemporaryHome home;  // the profile and its cache go into a home of the test's
    testing::ServedFolder served;
    testing::FakeOpener opener;
    QWidget window;
    QtWebBrowsers::Hosts hosts{};
    QtWebBrowsers browsers{opener};
};

TEST_F(WebEngineTest, PagesAskedForBeforeTheEngineStartsLoadFromTheServerOnceItHas) {
    served.Write("qv/rd1.htm", "<html><head><title>rd1</title></head><body>one</body></html>");
    browsers.Navigate(1, Url("qv/rd1.htm"));
    EXPECT_NO_THROW(browsers.Refresh(1)) << "a kept page counts as one to refresh";
    EXPECT_THROW(browsers.Refresh(2), std::exception) << "page 2 was never sent anywhere";
    Pump();
    EXPECT_EQ(browsers.View(1), nullptr);
    EXPECT_FALSE(Requested("qv/rd1.htm")) << "no request before the engine starts";

    browsers.StartEngine();
    ASSERT_NE(browsers.View(1), nullptr);
    EXPECT_EQ(browsers.View(2), nullptr) << "a browser with nothing to load gets no view";
    ASSERT_TRUE(testing::WaitFor([&] { return Requested("qv/rd1.htm"); }, 30s, Pump));
    ASSERT_TRUE(testing::WaitFor([&] { return browsers.View(1)->title() == "rd1"; }, 30s, Pump));
    EXPECT_TRUE(hosts[1]->isAncestorOf(browsers.View(1)));
    EXPECT_TRUE(
        QtWebBrowsers::ProfileFolder().startsWith(QString::fromStdString(home.root().string())))
        << "the profile stays under the XDG data folder";

    browsers.Refresh(1);
    EXPECT_TRUE(testing::WaitFor([&] { return Requested("qv/rd1.htm", 2); }, 30s, Pump))
        << "a refresh asks the server again";
}

TEST_F(WebEngineTest, ACounterTickReachesTheServerEvenForTheSamePage) {
    served.Write("qv/counter.htm", "<html><body>count</body></html>");
    browsers.StartEngine();
    browsers.Navigate(0, Url("qv/counter.htm"));
    ASSERT_TRUE(testing::WaitFor([&] { return Requested("qv/counter.htm"); }, 30s, Pump));
    // As a tick does: the same address again, then a refresh.
    browsers.Navigate(0, Url("qv/counter.htm"));
    browsers.Refresh(0);
    EXPECT_TRUE(testing::WaitFor([&] { return Requested("qv/counter.htm", 2); }, 30s, Pump));
    EXPECT_EQ(browsers.View(0)->focusPolicy(), Qt::NoFocus);
}

// A counter tick navigates and then refreshes, as the window's timer does: the server is asked
// once per tick, whether or not the page lets itself be kept (a kept page would otherwise never
// reach the server, a second load would count the client twice).
TEST_F(WebEngineTest, ACounterTickAsksTheServerOnce) {
    const std::string counter = Url("qv/counter.htm");
    const auto count = [&] {
        const auto requests = served.server().Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [&](const RequestRecord& r) { return r.path == "qv/counter.htm"; });
    };
    browsers.StartEngine();
    struct Case {
        const char* what;
        Fault answer;
    };
    const Case cases[] = {
        {"a page without caching headers", Fault().Answer(200, "count")},
        {"a page kept for an hour",
         Fault().Answer(200, "count").Header("Cache-Control", "max-age=3600")},
    };
    int round = 0;
    for (const Case& c : cases) {
        served.server().SetFault("qv/counter.htm", c.answer);
        const auto before = count();
        const std::string page = counter + "?" + std::to_string(++round);  // nothing kept of it
        browsers.Navigate(0, page);
        ASSERT_TRUE(testing::WaitFor([&] { return count() == before + 1; }, 30s, Pump)) << c.what;
        for (int tick = 1; tick <= 2; ++tick) {
            browsers.Navigate(0, page);
            browsers.Refresh(0);
            EXPECT_TRUE(testing::WaitFor([&] { return count() >= before + 1 + tick; }, 30s, Pump))
                << c.what << ": tick " << tick << " never reached the server";
            (void)testing::WaitFor([] { return false; }, 1s, Pump);  // a second load comes fast
            EXPECT_EQ(count(), before + 1 + tick) << c.what << ": tick " << tick;
        }
    }
}

TEST_F(WebEngineTest, TheProgramLoadsTheEngineModuleOnlyWhenAsked) {
    served.Write("qv/counter.htm", "<html><body>count</body></html>");
    LazyWebBrowsers lazy(opener);
    lazy.SetHosts(hosts);
    lazy.Navigate(0, Url("qv/counter.htm"));
    EXPECT_NO_THROW(lazy.Refresh(0)) << "a kept page counts as one to refresh";
    EXPECT_THROW(lazy.Refresh(3), std::exception) << "page 3 was never sent anywhere";
    Pump();
    EXPECT_FALSE(lazy.EngineStarted());
    EXPECT_FALSE(Requested("qv/counter.htm")) << "no request before the engine starts";

    ASSERT_TRUE(lazy.StartEngine()) << "the module is found in the build tree";
    EXPECT_TRUE(testing::WaitFor([&] { return Requested("qv/counter.htm"); }, 30s, Pump));
    lazy.Navigate(0, Url("qv/counter.htm"));
    lazy.Refresh(0);
    EXPECT_TRUE(testing::WaitFor([&] { return Requested("qv/counter.htm", 2); }, 30s, Pump))
        << "after the start the engine takes the calls";
}

// Reaches the page's own navigation decision, which the engine asks before every load.
struct NavigationDecision : QWebEnginePage {
    using QWebEnginePage::acceptNavigationRequest;
};

TEST_F(WebEngineTest, TheBrowsersPagesFollowOnlyWebAddresses) {
    browsers.StartEngine();
    browsers.Navigate(1, Url("qv/rd1.htm"));
    ASSERT_NE(browsers.View(1), nullptr);
    QWebEnginePage* page = browsers.View(1)->page();
    const auto decide = &NavigationDecision::acceptNavigationRequest;
    struct Case {
        const char* url;
        bool mainFrame;
        bool followed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080///qv/rd2.htm", true, true},
        {"https://example.net/", true, true},
        {"file:///etc/passwd", true, false},
        {"file:///etc/passwd", false, false},
        {"mailto:someone@example.net", true, false},
        {"ftp://example.net/file", true, false},
        {"data:text/html,hello", true, false},
        {"data:text/html,hello", false, true},
        {"about:blank", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((page->*decide)(QUrl(QString::fromLatin1(c.url)),
                                  QWebEnginePage::NavigationTypeLinkClicked, c.mainFrame),
                  c.followed)
            << c.url << (c.mainFrame ? " (page)" : " (frame)");
    }
}

// Inside the engine: a download a page starts goes to the desktop's browser, never to disk, and
// only once the user has clicked in that page; a link the user opens in a new window goes there
// too; the counter page hands on nothing.
TEST_F(WebEngineTest, DownloadsAndNewWindowsTheUserOpensGoToTheDesktopsBrowser) {
    served.Write("qv/rd1.htm",
                 "<html><body style='margin:0'><a id='out' target='_blank' href='" +
                     Url("qv/other.htm") +
                     "' style='display:block;width:400px;height:300px'>out</a></body></html>");
    served.Write("qv/counter.htm", "<html><body>count</body></html>");
    served.Write("jz/A1.jpg", "picture");
    browsers.StartEngine();
    browsers.Navigate(0, Url("qv/counter.htm"));
    browsers.Navigate(1, Url("qv/rd1.htm"));
    QWebEngineView* page1 = browsers.View(1);
    ASSERT_NE(page1, nullptr);
    bool loaded = false;
    QObject::connect(page1, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(testing::WaitFor([&] { return loaded; }, 30s, Pump));
    const QUrl picture(QString::fromStdString(Url("jz/A1.jpg")));

    // Before any click in the page, a download it starts goes nowhere.
    page1->page()->download(picture);
    ASSERT_TRUE(testing::WaitFor([&] { return Requested("jz/A1.jpg"); }, 30s, Pump));
    (void)testing::WaitFor([] { return false; }, 300ms, Pump);
    EXPECT_TRUE(opener.opened.empty()) << "no click, no hand-on";

    // A user's click on a link that opens a new window.
    QWidget* input = page1->focusProxy() ? page1->focusProxy() : page1;
    const QPoint middle(200, 150);
    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_TRUE(testing::WaitFor([&] { return !opener.opened.empty(); }, 30s, Pump));
    EXPECT_EQ(opener.opened, std::vector<std::string>{Url("qv/other.htm")});
    EXPECT_FALSE(Requested("qv/other.htm")) << "no window of the program's own loaded it";

    // Just after the user's action in the page (a key now, so that a slow machine's wait above
    // does not outlast the moment), a download of the page goes out; the counter's does not.
    opener.opened.clear();
    QTest::keyClick(input, Qt::Key_Shift);
    browsers.View(0)->page()->download(picture);
    page1->page()->download(picture);
    ASSERT_TRUE(testing::WaitFor([&] { return !opener.opened.empty(); }, 30s, Pump));
    (void)testing::WaitFor([&] { return Requested("jz/A1.jpg", 3); }, 30s, Pump);
    Pump();
    EXPECT_EQ(opener.opened, std::vector<std::string>{Url("jz/A1.jpg")})
        << "once, for page 1 only: the counter page hands on nothing";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.root())) {
        EXPECT_NE(entry.path().filename().string().rfind("A1", 0), 0u)
            << "the program saved nothing of it: " << entry.path();
    }
}

// A hostile page starts downloads by itself, of a script by a link's click and of a desktop
// entry that the server answers as an attachment, over and over. Nothing reaches the desktop's
// browser until the user clicks in the page, and then one download only; a page answered as an
// attachment, as a tab's refresh would load it, hands on nothing, nor does the counter page.
TEST_F(WebEngineTest, APageHandsOnOneDownloadPerClickOfTheUserAndNoneByItself) {
    const std::string script = Url("qv/evil.sh");
    served.Write("qv/evil.sh", "#!/bin/sh\necho owned\n");
    served.server().SetFault("qv/evil.desktop",
                             Fault()
                                 .Answer(200, "[Desktop Entry]\nType=Application\nExec=sh\n")
                                 .Header("Content-Disposition", "attachment; filename=x.desktop"));
    const std::string loop =
        "<script>let n = 0; setInterval(function () {"
        "  if (n++ % 2) { var a = document.createElement('a'); a.href = '" +
        script +
        "'; a.download = 'x.sh'; document.body.appendChild(a); a.click(); a.remove(); }"
        "  else { var f = document.createElement('iframe'); f.src = '" +
        Url("qv/evil.desktop") +
        "'; document.body.appendChild(f); }"
        "}, 150);</script>";
    served.Write("qv/rd1.htm", "<html><body style='margin:0'><a href='" + script +
                                   "' download style='display:block;width:400px;height:300px'>"
                                   "get</a>" +
                                   loop + "</body></html>");
    served.Write("qv/counter.htm", "<html><body style='margin:0'>" + loop + "</body></html>");
    browsers.StartEngine();
    browsers.Navigate(0, Url("qv/counter.htm"));
    browsers.Navigate(1, Url("qv/rd1.htm"));
    browsers.Navigate(2, Url("qv/evil.desktop"));
    const auto count = [&](const std::string& path) {
        const auto requests = served.server().Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [&](const RequestRecord& r) { return r.path == path; });
    };

    ASSERT_TRUE(testing::WaitFor(
        [&] { return count("qv/evil.sh") >= 4 && count("qv/evil.desktop") >= 5; }, 60s, Pump))
        << "the pages' scripts started their downloads";
    EXPECT_TRUE(opener.opened.empty()) << "no click, no hand-on";

    // A click in the counter's browser (were it ever reached) gives it nothing.
    const auto clickIn = [&](int browser) {
        QWebEngineView* view = browsers.View(browser);
        QWidget* input = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    };
    clickIn(0);
    const auto before = count("qv/evil.sh");
    ASSERT_TRUE(testing::WaitFor([&] { return count("qv/evil.sh") >= before + 3; }, 30s, Pump));
    EXPECT_TRUE(opener.opened.empty()) << "the counter page hands on nothing";

    // The user's click in page 1: one download goes out, whatever the script does meanwhile.
    clickIn(1);
    ASSERT_TRUE(testing::WaitFor([&] { return !opener.opened.empty(); }, 30s, Pump));
    const auto after = count("qv/evil.sh");
    ASSERT_TRUE(testing::WaitFor([&] { return count("qv/evil.sh") >= after + 4; }, 30s, Pump));
    ASSERT_EQ(opener.opened.size(), 1u) << "one download per click";
    EXPECT_TRUE(opener.opened[0] == script || opener.opened[0] == Url("qv/evil.desktop"))
        << opener.opened[0];
}

// The boxes the pages put up (alert, confirm, prompt), each closed at once as a user would, so
// that the test goes on; recorded by their text.
class BoxCloser {
  public:
    BoxCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QDialog*>(window);
                if (box && box->isVisible()) {
                    const auto* message = qobject_cast<QMessageBox*>(box);
                    seen.push_back(message ? message->text().toStdString() : "a dialog");
                    box->reject();
                }
            }
        });
        timer_.start(20);
    }
    std::vector<std::string> seen;

  private:
    QTimer timer_;
};

// Hostile pages ask for boxes: as they load, in a loop, from the counter page, from a page whose
// tab is no longer shown. Only a box asked for just after a user's click in the page shown
// comes up; the loop's page is silenced, and the counter's never shows one.
TEST_F(WebEngineTest, APageShowsABoxOnlyJustAfterAClickInItWhileShown) {
    BoxCloser boxes;
    const std::string loop =
        "<script>var n = 0; setInterval(function () { var r = confirm('again?');"
        " document.title = 'asked ' + (++n); }, 100);</script>";
    served.Write("qv/counter.htm", "<html><body style='margin:0'>" + loop + "</body></html>");
    served.Write("qv/rd3.htm",
                 "<html><body style='margin:0'><div style='width:400px;height:300px'>x</div>" +
                     loop + "</body></html>");
    served.Write("qv/rd1.htm",
                 "<html><body style='margin:0'><div style='width:400px;height:300px' "
                 "onclick=\"alert('now'); setTimeout(function () { var r = confirm('later');"
                 " document.title = 'later ' + r; }, 1500);\">x</div>"
                 "<script>alert('as it loads'); document.title = 'loaded';</script>"
                 "</body></html>");
    browsers.StartEngine();
    browsers.Navigate(0, Url("qv/counter.htm"));
    browsers.Navigate(1, Url("qv/rd1.htm"));
    browsers.Navigate(3, Url("qv/rd3.htm"));
    const auto asked = [&](int browser) {
        const QString title = browsers.View(browser)->title();
        return title.startsWith("asked ") ? title.mid(6).toInt() : 0;
    };
    const auto clickIn = [&](int browser) {
        QWebEngineView* view = browsers.View(browser);
        QWidget* input = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    };

    ASSERT_TRUE(testing::WaitFor(
        [&] { return browsers.View(1)->title() == "loaded" && asked(0) >= 5 && asked(3) >= 5; },
        30s, Pump))
        << "the pages asked and went on";
    EXPECT_EQ(boxes.seen, std::vector<std::string>{}) << "nobody clicked";

    for (const int browser : {0, 3}) {  // the counter page; the page that keeps asking
        clickIn(browser);
        const int before = asked(browser);
        ASSERT_TRUE(testing::WaitFor([&] { return asked(browser) >= before + 5; }, 30s, Pump));
        EXPECT_EQ(boxes.seen, std::vector<std::string>{}) << "browser " << browser;
    }

    clickIn(1);
    EXPECT_TRUE(testing::WaitFor([&] { return !boxes.seen.empty(); }, 30s, Pump));
    hosts[1]->hide();  // the user chose another tab before the page's second box
    ASSERT_TRUE(
        testing::WaitFor([&] { return browsers.View(1)->title().startsWith("later"); }, 30s, Pump));
    EXPECT_EQ(browsers.View(1)->title(), "later false") << "refused as a box closed at once";
    EXPECT_EQ(boxes.seen, std::vector<std::string>{"now"});
}

}  // namespace
}  // namespace kestrova
