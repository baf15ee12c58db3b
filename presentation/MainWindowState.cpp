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
    : table_(serverTable),
      serverHealth_(serverTable),
      servers_(serverIndex_, serverTable, transport_, ports.clock),
      queue_(
          catalogue_, ports.TimerDownQueue, ports.queueWorker, ports.fileOpener,
          [this] {
              QueueJobSettings now =
                  ReadQueueJobSettings(catalogue_, table_.At(serverIndex_), session_.EdtSavePath(),
                                       options_.ChineseName());
              now.pictureByteLimit = PictureByteLimit();
              return now;
          },
          [this](const QueuedMark& mark) { latestUploads_.ShowRestoredMark(mark); }),
      session_(ports.settings, ports.folderChooser),
      pictureDialog_(catalogue_, ports.downloadDialog, guard_,
                     [this] {
                         return PictureDialogOpener::Settings{
                             table_.At(serverIndex_), session_.EdtSavePath(),
                             options_.ChineseName(), PictureByteLimit()};
                     }),
      pictureGrid_(catalogue_, pictureDialog_),
      categoryBar_(catalogue_, [this](int page) { ShowPage(page); }),
      latestUploads_(catalogue_, pictureDialog_, ports.messages, queue_),
      search_(catalogue_, ports.messages, queue_, SearchGrids()),
      zone_(catalogue_, ports.zoneStore, ZoneWiring()),
      saveFolder_(ports.messages, ports.fileOpener),
      notices_(ports.desktopNotices),
      webPages_(ports.messages, ports.webBrowsers, [this] { return table_.At(serverIndex_); }),
      ports_(ports),
      transport_(ports.transport, serverHealth_, [] { return std::chrono::system_clock::now(); }),
      guard_(ports.messages, ports.lifetime) {}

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
        {Nothing, Nothing, [this] { frame_.StartUpCaptions(); }},
        {Nothing, Nothing,
         [this] {
             pictureGrid_.StartUp();
             latestUploads_.StartUp();
             servers_.StartUp();
             catalogue_.CurrentCategory = 0;
             serverIndex_ = 0;
         }},
        {Nothing, Nothing,
         [this] {
             session_.StartUp();
             notices_.SetEnabled(ports_.settings.Read(kDesktopNotify) != "0");
             frame_.PageControl1Change(WindowFramePanel::LibraryTab);
             RemoveLeftoverTemporaries();
         }},
        {Nothing, Configuration, [this] { ReadConfiguration(); }},
        {Configuration, CategoryZero, [this] { LoadCategoryStep(0); }},
        {Configuration, Nothing, [this] { categoryBar_.BuildCategoryBar(); }},
        {CategoryZero, Nothing, [this] { categoryBar_.BuildPager(0); }},
        {CategoryZero, Nothing, [this] { ports_.Timer1.SetEnabled(true); }},
        {Configuration, Nothing, [this] { categoryBar_.ShowCurrentCategoryLook(0); }},
        {Nothing, Nothing, [this] { webPages_.LoadCounterPage(); }},
        {CategoryZero, Nothing, [this] { ShowCategoryZeroOrRememberedZone(); }},
        {Nothing, Nothing, [this] { webPages_.ShowWebTabs(); }},
    };
    unsigned unread = Nothing;
    for (const Step& step : steps) {
        if (ports_.lifetime.IsEnding() || guard_.Closing()) {
            return;
        }
        if ((step.needs & unread) != 0 || !guard_.Run(step.run)) {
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
        GbkPathToNative(session_.EdtSavePath()),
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
    if (!session_.ZoneUser().empty()) {
        try {
            EnterRememberedZone();
            return;
        } catch (const ZoneFileError&) {
            // The selection could not be read: the user is not logged in, so that the zone
            // button asks again and reads it again, and no submit can write an empty selection
            // over the stored one. The category is shown as without a remembered user, and the
            // guard shows the error.
            session_.ZoneUserChanged("");
            ShowCategoryZero();
            throw;
        }
    }
    ShowCategoryZero();
}

void MainWindowState::ShowCategoryZero() {
    FillGrid(pictureGrid_.GridToFill(), catalogue_.CellsOf(0));
    FillRecentLists(catalogue_, ZoneMode(), latestUploads_.FillViews());
}

void MainWindowState::PageControl1Change(int tabIndex) {
    frame_.PageControl1Change(tabIndex);
    webPages_.PageControl1Change(tabIndex);
}

void MainWindowState::FormShow() {
    frame_.ShowFeedTime(catalogue_.CategoryCount() > 0 ? catalogue_.FeedTime[0] : std::string());
}

void MainWindowState::FormResize(int windowOuterWidth, int gridWidth) {
    frame_.FormResize(windowOuterWidth, gridWidth);
}

MainWindowState::WheelTarget MainWindowState::FormMouseWheelDown() const {
    return zone_.Editing() ? WheelTarget::ZoneGrid : WheelTarget::PictureGrid;
}

void MainWindowState::RememberCommandLineHosts(const CommandLine& options) {
    session_.RememberCommandLineHosts(options);
}

void MainWindowState::FormClose() {
    const bool saved = session_.FormClose();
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
