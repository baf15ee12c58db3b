// The program's entry: the splash, the main window with its start-up sequence, the loop.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "net/CurlTransport.h"
#include "platform/SettingsFile.h"
#include "presentation/CommandLine.h"
#include "presentation/MainWindowState.h"
#include "presentation/SessionSettings.h"
#include "presentation/SteadyClock.h"
#include "ui/GbkText.h"
#include "ui/Main.h"
#include "ui/MyThread.h"
#include "ui/NonFreezingTransport.h"
#include "ui/QtFileOpener.h"
#include "ui/QtPorts.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

using namespace kestrova;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<std::string> arguments;
    for (const QString& a : QCoreApplication::arguments()) {
        arguments.push_back(a.toStdString());
    }
    const CommandLine options = ParseCommandLine(arguments);
    if (!options.error.empty()) {
        std::fprintf(stderr,
                     "kestrova: %s\nusage: kestrova [--telecom-host HOST[:PORT]] "
                     "[--netcom-host HOST[:PORT]]\n",
                     options.error.c_str());
        return 2;
    }

    const QString title = ToQt(texts::kAppTitle);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));

    auto* splash = new TFrmLoading(title);
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    SettingsFile settings(SettingsFile::DefaultPath());
    const HostChoice hosts = ChooseSessionHosts(settings, options);
    const ServerTable table(hosts.telecom, hosts.netcom);

    QtMessagePort messages;
    QtProgramLifetime lifetime;
    CurlTransport curl;
    NonFreezingTransport transport(curl);
    QtSound sound;
    TMyThread queueWorker(curl);
    QtBusyPopup busyPopup;
    QtCursor cursor;
    QtOpener opener;
    QtFileOpener fileOpener;
    SteadyClock clock;
    QtDownloadDialog downloadDialog(transport, messages, fileOpener);
    QtTimer timer1(5000, false), timerDownQueue(100, false), timerRefreshLimit(15000, false),
        timerCounter(900000, true);

    MainWindowState state({messages, lifetime, transport, sound, queueWorker, settings, timer1,
                           timerDownQueue, timerRefreshLimit, timerCounter, busyPopup, cursor,
                           opener, downloadDialog, fileOpener, clock},
                          table);
    TForm1 form(state);
    messages.SetOwner(&form);
    busyPopup.SetOwner(&form);
    fileOpener.SetOwner(&form);
    downloadDialog.SetOwner(&form, &state.Guard());
    transport.SetGuard(&state.Guard());
    queueWorker.SetGuard(&state.Guard(), [&] { form.SyncFromState(); });
    timer1.SetHandler(&state.Guard(), [&] {
        state.Timer1Timer();
        form.SyncFromState();
    });
    timerDownQueue.SetHandler(&state.Guard(), [&] {
        state.TimerDownQueueTimer();
        form.SyncFromState();
    });
    timerRefreshLimit.SetHandler(&state.Guard(), [&] {
        state.TimerRefreshLimitTimer();
        form.SyncFromState();
    });
    state.RememberCommandLineHosts(options);
    state.StartUp();
    form.SyncFromState();

    splash->hide();
    delete splash;

    if (lifetime.IsEnding()) {
        return 0;  // a start-up step ended the program: the window is never shown
    }
    form.show();
    return QApplication::exec();
}
