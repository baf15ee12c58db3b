#include "presentation/MainWindowState.h"

#include <filesystem>

#include "core/CategoryViews.h"
#include "core/Texts.h"
#include "downloads/PictureLimitSetting.h"
#include "downloads/QueueJob.h"
#include "platform/AtomicFile.h"
#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "platform/ShellFolders.h"
#include "zone/ZoneStore.h"

namespace kestrova {

MainWindowState::MainWindowState(MainWindowPorts ports, const ServerTable& serverTable)
    : table(serverTable),
      serverHealth(serverTable),
      servers(ServerIndex, serverTable, transport_, ports.clock),
      queue(
          catalogue, ports.TimerDownQueue, ports.queueWorker, ports.fileOpener,
          [this] {
              QueueJobSettings now = ReadQueueJobSettings(
                  catalogue, table.At(ServerIndex), session.EdtSavePath(), options.ChineseName());
              now.pictureByteLimit = PictureByteLimit();
              return now;
          },
          [this](const QueuedMark& mark) { latestUploads.ShowRestoredMark(mark); }),
      session(ports.settings, ports.folderChooser),
      pictureDialog(catalogue, ports.downloadDialog, ports.guard,
                    [this] {
                        return PictureDialogOpener::Settings{
                            table.At(ServerIndex), session.EdtSavePath(), options.ChineseName(),
                            PictureByteLimit()};
                    }),
      pictureGrid(catalogue, pictureDialog),
      categoryBar(catalogue, [this](int page) { ShowPage(page); }),
      latestUploads(catalogue, pictureDialog, ports.messages, queue),
      search(catalogue, ports.messages, queue, SearchGrids()),
      zone(catalogue, ports.zoneStore, ZoneWiring()),
      saveFolder(ports.messages, ports.fileOpener),
      notices(ports.desktopNotices),
      webPages(ports.messages, ports.webBrowsers, [this] { return table.At(ServerIndex); }),
      ports_(ports),
      transport_(ports.transport, serverHealth, [] { return std::chrono::system_clock::now(); }) {}

void MainWindowState::StartUp() {
    // What a step reads for the steps after it. A step that ends with the error box has not
    // read it, and the steps that need it are left out: they would work on a catalogue without
    // categories or a category without documents, and the poll would report that for ever.
    enum Reads : unsigned { Nothing = 0, Configuration = 1, CategoryZero = 2 };
    struct Step {
        unsigned needs;
        unsigned reads;
        std::function<void()> run;
    };
    const std::vector<Step> steps = {
        {Nothing, Nothing, [this] { frame.StartUpCaptions(); }},
        {Nothing, Nothing,
         [this] {
             pictureGrid.StartUp();
             latestUploads.StartUp();
             servers.StartUp();
             catalogue.CurrentCategory = 0;
             ServerIndex = 0;
         }},
        {Nothing, Nothing,
         [this] {
             session.StartUp();
             notices.SetEnabled(ports_.settings.Read(kDesktopNotify) != "0");
             frame.PageControl1Change(WindowFramePanel::LibraryTab);
             RemoveLeftoverTemporaries();
         }},
        {Nothing, Configuration, [this] { ReadConfiguration(); }},
        {Configuration, CategoryZero, [this] { LoadCategoryStep(0); }},
        {Configuration, Nothing, [this] { categoryBar.BuildCategoryBar(); }},
        {CategoryZero, Nothing, [this] { categoryBar.BuildPager(0); }},
        {CategoryZero, Nothing, [this] { ports_.Timer1.SetEnabled(true); }},
        {Configuration, Nothing, [this] { categoryBar.ShowCurrentCategoryLook(0); }},
        {Nothing, Nothing, [this] { webPages.LoadCounterPage(); }},
        {CategoryZero, Nothing, [this] { ShowCategoryZeroOrRememberedZone(); }},
        {Nothing, Nothing, [this] { webPages.ShowWebTabs(); }},
    };
    unsigned unread = Nothing;
    for (const Step& step : steps) {
        if (ports_.lifetime.IsEnding() || ports_.guard.Closing()) {
            return;
        }
        if ((step.needs & unread) != 0 || !ports_.guard.Run(step.run)) {
            unread |= step.reads;
        }
    }
}

void MainWindowState::RemoveLeftoverTemporaries() {
    const auto folderOf = [](const std::string& path) {
        return std::filesystem::path(path).parent_path().string();
    };
    // Not ShellFolderPath("Cache"), which would make the folder.
    const std::string cacheBase = XdgBaseFolder("XDG_CACHE_HOME", ".cache");
    const std::string folders[] = {
        GbkPathToNative(session.EdtSavePath()),
        folderOf(ports_.zoneStore.path()),
        cacheBase.empty() ? std::string() : cacheBase + "/kestrova",
        folderOf(ports_.settings.path()),
    };
    for (const std::string& folder : folders) {
        if (!folder.empty()) {
            RemoveLeftoverTemporaryFiles(folder);
        }
    }
}

void MainWindowState::ShowCategoryZeroOrRememberedZone() {
    if (!session.ZoneUser().empty()) {
        try {
            EnterRememberedZone();
            return;
        } catch (const ZoneFileError&) {
            // The selection could not be read: the user is not logged in, so that the zone
            // button asks again and reads it again, and no submit can write an empty selection
            // over the stored one. The category is shown as without a remembered user, and the
            // guard shows the error.
            session.ZoneUserChanged("");
            ShowCategoryZero();
            throw;
        }
    }
    ShowCategoryZero();
}

void MainWindowState::ShowCategoryZero() {
    FillGrid(pictureGrid.GridToFill(), catalogue.CellsOf(0));
    FillRecentLists(catalogue, ZoneMode(), latestUploads.FillViews());
}

void MainWindowState::PageControl1Change(int tabIndex) {
    frame.PageControl1Change(tabIndex);
    webPages.PageControl1Change(tabIndex);
}

void MainWindowState::FormShow() {
    frame.ShowFeedTime(catalogue.CategoryCount() > 0 ? catalogue.FeedTime[0] : std::string());
}

void MainWindowState::FormResize(int windowOuterWidth, int gridWidth) {
    frame.FormResize(windowOuterWidth, gridWidth);
}

MainWindowState::WheelTarget MainWindowState::FormMouseWheelDown() const {
    return zone.Editing() ? WheelTarget::ZoneGrid : WheelTarget::PictureGrid;
}

void MainWindowState::RememberCommandLineHosts(const CommandLine& options) {
    session.RememberCommandLineHosts(options);
}

void MainWindowState::FormClose() {
    const bool saved = session.FormClose();
    if (ports_.queueWorker.Running()) {
        ports_.queueWorker.StopNow();
    }
    // Said after the worker has stopped, so the box does not hold a download open; the window
    // closes all the same.
    if (!saved) {
        ports_.messages.ShowMessage(texts::kSettingsNotSaved);
    }
}

std::size_t MainWindowState::PictureByteLimit() const {
    return PictureByteLimitFrom(ports_.settings.Read(kPictureByteLimitKey));
}

}  // namespace kestrova
