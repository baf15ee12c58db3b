// The program's entry: the splash, the main window with its start-up sequence, the loop.
#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/Texts.h"
#include "platform/ProgramVersion.h"
#include "platform/SettingsFile.h"
#include "platform/SystemErrorText.h"
#include "platform/WebSandbox.h"
#include "presentation/CloseRequest.h"
#include "presentation/CommandLine.h"
#include "presentation/EventGuard.h"
#include "presentation/FirstRun.h"
#include "presentation/MainWindowState.h"
#include "presentation/SessionSettings.h"
#include "presentation/SteadyClock.h"
#include "ui/Artwork.h"
#include "ui/FirstPaint.h"
#include "ui/FontconfigWarmUp.h"
#include "ui/GbkText.h"
#include "ui/dialogs/DownloadDialog.h"
#include "ui/dialogs/SplashWindow.h"
#include "ui/ports/LazyWebBrowsers.h"
#include "ui/ports/ModuleHttpTransport.h"
#include "ui/ports/NativeCloseWatch.h"
#include "ui/ports/NonFreezingTransport.h"
#include "ui/ports/ProgramCloser.h"
#include "ui/ports/QtDesktopNotices.h"
#include "ui/ports/QtFileOpener.h"
#include "ui/ports/QtPorts.h"
#include "ui/ports/QtZoneLogin.h"
#include "ui/ports/QueueWorker.h"
#include "ui/window/MainWindow.h"
#include "ui/window/TopLevelWindow.h"
#include "zone/ZoneStore.h"

using namespace kestrova;

namespace {

// The start-up ledger's switch (bench/startup_ledger.sh): KESTROVA_BENCH_WITHOUT names, comma
// separated, the start-up measures to leave out, so that what each one saves can be measured
// against the same program with all of them. Unset, every measure is taken.
class MeasuresLeftOut {
  public:
    // Read before the first thread starts: nothing writes the environment afterwards either.
    MeasuresLeftOut() {
        // NOLINTNEXTLINE(concurrency-mt-unsafe): no other thread runs yet
        if (const char* names = std::getenv("KESTROVA_BENCH_WITHOUT")) {
            names_ = std::string(",") + names + ",";
        }
    }
    bool Has(std::string_view measure) const {
        return names_.find("," + std::string(measure) + ",") != std::string::npos;
    }

  private:
    std::string names_;
};

int Print(const CommandLineAnswer& answer) {
    std::fputs(answer.text.c_str(), answer.toStandardError ? stderr : stdout);
    return answer.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: it writes the environment, which the threads started below read.
    TurnWebSandboxOffForRoot(geteuid() == 0);
    // --help and --version are answered before Qt starts, so that they need no display. Qt's
    // own options are still in this list, so anything else waits for the second reading.
    if (const CommandLine early = ParseCommandLine({argv, argv + argc});
        early.help || early.version) {
        return Print(*AnswerCommandLine(early, SettingsFile::DefaultPath()));
    }
    const MeasuresLeftOut without;
    FontconfigWarmUp fontconfig;
    if (without.Has("fontconfig-thread")) {
        fontconfig.Wait();
    }
    // No shared OpenGL context is asked for here (Qt::AA_ShareOpenGLContexts): the web engine
    // makes the one it shares when its module loads, after the first paint. Asked for here, it
    // would be made in QApplication's constructor, and on an X display the graphics driver's
    // start-up (some 100 ms with Mesa) would come before anything shows.
    if (without.Has("late-gl-context")) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
    QApplication app(argc, argv);
    std::vector<std::string> arguments;
    for (const QString& a : QCoreApplication::arguments()) {
        arguments.push_back(a.toStdString());
    }
    const CommandLine options = ParseCommandLine(arguments);
    if (const auto answer = AnswerCommandLine(options, SettingsFile::DefaultPath())) {
        return Print(*answer);
    }

    const QString title = ToQt(texts::kAppTitle);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationVersion(QString::fromStdString(ProgramVersion()));
    // The desktop entry and the icon that an install puts in place carry this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrova.Kestrova"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.kestrova.Kestrova")));

    SettingsFile settings(SettingsFile::DefaultPath());
    const HostChoice hosts = ChooseSessionHosts(settings, options);
    const ServerTable table(hosts.telecom, hosts.netcom);
    // The window every box and dialog is owned by: made first and empty, so that the ports take
    // it in their constructors; MainWindow fills it once the state exists.
    TopLevelWindow window;
    CloseRequest closeRequest;
    QtMessagePort messages(window, closeRequest);
    if (TellWhenNoHostIsConfigured(settings, options, messages)) {
        if (settings.UnreadError() != 0) {
            std::fprintf(stderr, "kestrova: cannot read the settings file %s: %s\n",
                         settings.path().c_str(), SystemErrorText(settings.UnreadError()).c_str());
        } else {
            std::fputs("kestrova: no server host configured; see kestrova --help\n", stderr);
        }
        return 1;  // nothing to connect to: the box said how to name a server
    }

    ModuleHttpTransport curl;  // loads while the splash and the window are drawn and built
    if (without.Has("http-module-thread")) {
        curl.WaitUntilLoaded();
    }
    fontconfig.Wait();
    auto* splash = new SplashWindow(title, SplashPicture());
    bool splashClosedEarly = false;  // before the closer below is there
    splash->SetCloseHandler([&] { splashClosedEarly = true; });
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    QtProgramLifetime lifetime;
    // Every event goes through the guard, the ports' own (a dialog's clicks, the queue's
    // callbacks) too: it is made before them.
    EventGuard guard(messages, lifetime, closeRequest);
    NonFreezingTransport transport(curl, guard);
    QtSound sound;
    QueueWorker queueWorker(curl, guard);
    QtBusyPopup busyPopup(window);
    QtCursor cursor;
    QtOpener opener;
    QtFileOpener fileOpener(window);
    SteadyClock clock;
    QtDownloadDialog downloadDialog(window, guard, transport, messages, fileOpener);
    ZoneStore zoneStore(ZoneStore::DefaultPath());
    QtZoneLogin zoneLogin(window, guard, messages, zoneStore);
    QtFolderChooser folderChooser(window);
    QtDesktopNotices desktopNotices(window);
    LazyWebBrowsers webBrowsers(opener);
    // The start-up benchmark's switch: the same program without its web engine.
    webBrowsers.SetPagesOff(qEnvironmentVariableIsSet("KESTROVA_BENCH_NO_WEB_PAGES"));
    QtTimer timer1(5000, false), timerDownQueue(100, false), timerRefreshLimit(15000, false),
        timerCounter(900000, true);

    MainWindowState state({.messages = messages,
                           .lifetime = lifetime,
                           .guard = guard,
                           .transport = transport,
                           .sound = sound,
                           .queueWorker = queueWorker,
                           .settings = settings,
                           .Timer1 = timer1,
                           .TimerDownQueue = timerDownQueue,
                           .TimerRefreshLimit = timerRefreshLimit,
                           .TimerCounter = timerCounter,
                           .busyPopup = busyPopup,
                           .cursor = cursor,
                           .opener = opener,
                           .downloadDialog = downloadDialog,
                           .fileOpener = fileOpener,
                           .clock = clock,
                           .zoneStore = zoneStore,
                           .zoneLogin = zoneLogin,
                           .folderChooser = folderChooser,
                           .desktopNotices = desktopNotices,
                           .webBrowsers = webBrowsers},
                          table);
    MainWindow form(window, state);
    webBrowsers.SetHosts(form.BrowserHosts());
    ProgramCloser closer(window, state, transport, lifetime);
    // Closing the main window (or the splash, before the window shows) ends the program even
    // while a transfer waits; closing a dialog waits for the transfer like any input, but for
    // the download dialog during its own download, which that close cancels. Set here, as the
    // closer needs the state.
    transport.SetCloseHandler([&](QObject* closing) {
        if (window.isVisible() && closing != static_cast<QObject*>(window.windowHandle())) {
            return false;
        }
        closer.Request();
        return true;
    });
    closer.CatchTerminationSignals();
    // A close of the main window while the web engine makes it again (just after it shows), or
    // of it or the splash while a box stands open.
    NativeCloseWatch lostCloses(window, [&] { closer.Request(); });
    lostCloses.AlsoWatch(splash);
    // A close of the splash between two transfers of the start-up ends it too.
    splash->SetCloseHandler([&] { closer.Request(); });
    if (splashClosedEarly) {
        closer.Request();
    }
    queueWorker.SetAfterEach([&] { form.SyncFromState(); });
    timer1.SetHandler([&] {
        state.Timer1Tick();
        form.SyncFromState();
    });
    timerDownQueue.SetHandler([&] {
        state.TimerDownQueueTick();
        form.SyncFromState();
    });
    timerRefreshLimit.SetHandler([&] {
        state.TimerRefreshLimitTick();
        form.SyncFromState();
    });
    timerCounter.SetHandler([&] {
        state.TimerCounterTick();
        form.SyncFromState();
    });
    state.RememberCommandLineHosts(options);
    state.StartUp();
    form.SyncFromState();

    // The splash stays up until the window has been painted, as a splash does: taking it down
    // first would make the window wait for that too. A window never exposed (started minimised)
    // still loses its splash after a second.
    const QPointer<SplashWindow> splashUp(splash);
    const auto takeSplashDown = [splashUp] { delete splashUp.data(); };
    if (lifetime.IsEnding() || guard.Closing()) {
        takeSplashDown();
        return 0;  // a start-up step ended the program or a close came: the window never shows
    }
    // The software tab, the sound system and the web engine are made once the window, its grid
    // filled, has been painted: nothing the start-up shows waits for them. The pages asked for
    // meanwhile load then.
    new AfterFirstPaint(window, [&, takeSplashDown] {
        MarkStartupMilestone("shown");
        takeSplashDown();
        form.EnsureSoftwareTab();
        sound.Prepare();
        webBrowsers.StartEngine();
    });
    QTimer::singleShot(1000, &window, takeSplashDown);
    if (without.Has("deferred-software-tab")) {
        form.EnsureSoftwareTab();
    }
    window.show();
    return QApplication::exec();
}
