/*
 * Builds the main window's panels around one catalogue, server table and server index, wires them
 * to each other through callbacks, runs the start-up steps and handles the form's own events.
 * Callbacks that capture this read the server, save path, name option and picture byte limit when
 * they are called, so a job or dialog started later sees the settings as they are then. StartUp
 * runs its steps in a fixed order through the guard and leaves out any step whose input an earlier
 * failed step did not read. ReadConfiguration fetches the configuration with server failover and
 * may offer an upgrade.
 */
#include "presentation/MainWindowState.h"

#include <filesystem>

#include "core/CategoryViews.h"
#include "core/Configuration.h"
#include "core/DocumentLimits.h"
#include "core/Texts.h"
#include "downloads/PictureLimitSetting.h"
#include "downloads/QueueJob.h"
#include "platform/AtomicFile.h"
#include "platform/GbkCodec.h"
#include "platform/ProgramVersion.h"
#include "platform/SettingsFile.h"
#include "platform/ShellFolders.h"
#include "zone/ZoneStore.h"

namespace kestrova {

namespace {

// The base URLs end in a run of slashes that the server's paths need but that a person would
// not type: the site's address is shown with one.
std::string TypedAddress(std::string_view baseUrl) {
    // Example: "site///" keeps "site" and gives "site/"; an empty or all-slash input gives "/".
    const std::size_t last = baseUrl.find_last_not_of('/');
    const std::string_view site =
        last == std::string_view::npos ? std::string_view() : baseUrl.substr(0, last + 1);
    return std::string(site) + "/";
}

}  // namespace

MainWindowState::MainWindowState(MainWindowPorts ports, const ServerTable& serverTable)
    : table_(serverTable),
      serverHealth_(serverTable),
      servers_(serverIndex_, serverTable, transport_, ports.clock),
      queue_(
          catalogue_, ports.TimerDownQueue, ports.queueWorker, ports.fileOpener,
          [this] {
              // Called for each queued job as it starts, so a server switch or a new save path
              // applies to the next job. The byte limit read from the settings file now replaces
              // whatever the returned settings held.
              QueueJobSettings now =
                  ReadQueueJobSettings(catalogue_, table_.At(serverIndex_), session_.EdtSavePath(),
                                       options_.ChineseName());
              now.pictureByteLimit = PictureByteLimit();
              return now;
          },
          [this](const QueuedMark& mark) { latestUploads_.ShowRestoredMark(mark); }),
      session_(ports.settings, ports.folderChooser),
      pictureDialog_(catalogue_, ports.downloadDialog, ports.guard,
                     [this] {
                         // Evaluated each time a picture dialog opens, with the same current
                         // values as the queue's jobs.
                         return PictureDialogOpener::Settings{
                             table_.At(serverIndex_), session_.EdtSavePath(),
                             options_.ChineseName(), PictureByteLimit()};
                     }),
      pictureGrid_(catalogue_, pictureDialog_),
      categoryBar_(catalogue_, [this](int page) { categorySwitch_.ShowPage(page); }),
      latestUploads_(catalogue_, pictureDialog_, ports.messages, queue_),
      searchJumps_(catalogue_, {.frame = frame_,
                                .zone = zone_,
                                .pictureGrid = pictureGrid_,
                                .latestUploads = latestUploads_}),
      search_(catalogue_, ports.messages, queue_, searchJumps_.Grids()),
      zone_(catalogue_, ports.zoneStore, ZoneWiring()),
      saveFolder_(ports.messages, ports.fileOpener),
      notices_(ports.desktopNotices),
      webPages_(ports.messages, ports.webBrowsers, [this] { return table_.At(serverIndex_); }),
      ports_(ports),
      transport_(ports.transport, serverHealth_, [] { return std::chrono::system_clock::now(); }),
      categoryReload_(catalogue_, [this] { return Failover(); }, feedValidators_,
                      {.lifetime = ports.lifetime,
                       .messages = ports.messages,
                       .busyPopup = ports.busyPopup,
                       .refreshLimit = ports.TimerRefreshLimit},
                      {.frame = frame_,
                       .latestUploads = latestUploads_,
                       .pictureGrid = pictureGrid_,
                       .zone = zone_}),
      categorySwitch_(catalogue_, ports.lifetime,
                      {.categoryBar = categoryBar_, .pictureGrid = pictureGrid_, .zone = zone_},
                      {.reloadCategory = [this] { ReloadCategory(); },
                       .zoneSwitch = [this] { ChkSelfMouseDown(); }}),
      zoneSwitch_(
          catalogue_,
          {.messages = ports.messages, .zoneLogin = ports.zoneLogin, .zoneStore = ports.zoneStore},
          {.session = session_,
           .zone = zone_,
           .categoryBar = categoryBar_,
           .frame = frame_,
           .pictureGrid = pictureGrid_},
          [this] { ReloadCategory(); }),
      changePolling_(
          catalogue_, [this] { return Failover(); }, feedValidators_, [this] { ReloadCategory(); },
          {.lifetime = ports.lifetime, .sound = ports.sound},
          {.options = options_,
           .zone = zone_,
           .pictureGrid = pictureGrid_,
           .latestUploads = latestUploads_,
           .queue = queue_,
           .notices = notices_,
           .frame = frame_}) {}

void MainWindowState::StartUp() {
    // What a step reads for the steps after it. A step that ends with the error box has not
    // read it, and the steps that need it are left out: they would work on a catalogue without
    // categories or a category without documents, and the poll would report that for ever.
    enum Reads : unsigned { Nothing = 0, Configuration = 1, CategoryZero = 2 };
    // needs and reads are bit masks over Reads: what the step depends on and what it supplies to
    // later steps.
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
             // Category 0 and server 0 are set before the configuration is read, since the fetch
             // and the category load start from them.
             catalogue_.CurrentCategory = 0;
             serverIndex_ = 0;
         }},
        {Nothing, Nothing,
         [this] {
             session_.StartUp();
             // Only a stored "0" turns desktop notices off.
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
    // Bits of what no step has read, because the step that would read it failed or was left out.
    unsigned unread = Nothing;
    for (const Step& step : steps) {
        // Checked before every step, because a step may end the program (an accepted upgrade) or a
        // close may be requested while it waits.
        if (ports_.lifetime.IsEnding() || ports_.guard.Closing()) {
            return;
        }
        // Trace: if ReadConfiguration throws, Run returns false and Configuration is unread. The
        // category load, the category bar and its look are then left out. The load adds
        // CategoryZero, so the pager, Timer1 and the first category view are left out too, while
        // steps needing Nothing still run.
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
    // The save path goes through GbkPathToNative. An empty cache base leaves its entry empty, and
    // the loop skips it.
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
            zoneSwitch_.EnterRememberedZone();
            return;
        } catch (const ZoneFileError&) {
            // The selection could not be read: the user is not logged in, so that the zone
            // button asks again and reads it again, and no submit can write an empty selection
            // over the stored one. The category is shown as without a remembered user, and the
            // guard shows the error.
            session_.ZoneUserChanged("");
            ShowCategoryZero();
            // The rethrow makes the guard show the error after category zero is on screen. This
            // step reads nothing, so no later step is left out for it.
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
    // With no categories, the feed time shown is empty rather than read from FeedTime[0].
    frame_.ShowFeedTime(catalogue_.CategoryCount() > 0 ? catalogue_.FeedTime[0] : std::string());
}

void MainWindowState::FormResize(int windowOuterWidth, int gridWidth) {
    frame_.FormResize(windowOuterWidth, gridWidth);
}

MainWindowState::WheelTarget MainWindowState::FormMouseWheelDown() const {
    // The wheel goes to the zone grid only while the zone is being edited.
    return zone_.Editing() ? WheelTarget::ZoneGrid : WheelTarget::PictureGrid;
}

void MainWindowState::RememberCommandLineHosts(const CommandLine& options) {
    session_.RememberCommandLineHosts(options);
}

void MainWindowState::FormClose() {
    const bool saved = session_.FormClose();
    // A running queue download is stopped at once rather than waited for.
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
    // Read from the settings file at each call, so a changed limit applies to the next dialog or
    // job.
    return PictureByteLimitFrom(ports_.settings.Read(kPictureByteLimitKey));
}

FailoverContext MainWindowState::Failover() {
    // A fresh context for each fetch, made of the transport, table, server index, message port and
    // lifetime.
    return {transport_, table_, serverIndex_, ports_.messages, ports_.lifetime};
}

void MainWindowState::ReadConfiguration() {
    // The busy cursor stays for the fetch and its failover and is reset on every exit, a thrown
    // error included.
    struct Hourglass {
        CursorPort& cursor;
        explicit Hourglass(CursorPort& c) : cursor(c) { cursor.SetBusy(true); }
        ~Hourglass() { cursor.SetBusy(false); }
        Hourglass(const Hourglass&) = delete;
        Hourglass& operator=(const Hourglass&) = delete;
    } hourglass(ports_.cursor);

    FailoverContext context = Failover();
    // Each read waits at most three seconds, the whole fetch has no time bound, and the document
    // is held to kConfigurationByteLimit bytes.
    const FetchResult document = FetchWithFailover(context, "/qv/config.xml",
                                                   {.readTimeout = std::chrono::milliseconds(3000),
                                                    .finalMessage = texts::kNoServerMessage,
                                                    .byteLimit = kConfigurationByteLimit,
                                                    .overallTimeout = std::nullopt,
                                                    .givesWayToInput = false});
    // Once the program is ending, nothing from the fetch is applied.
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    // The tip and announcement are shown before any upgrade question, and whether or not one is
    // asked.
    const ConfigurationTexts config = ApplyConfiguration(catalogue_, document.lines);
    frame_.ShowConfigurationTexts(config.tip, config.announcement);
    if (!UpgradeOffered(config, ProgramVersion())) {
        return;
    }
    if (!ports_.messages.AskYesNo(texts::kUpgradeQuestion)) {
        return;
    }
    // Only a web address is opened, and opening it ends the program, so StartUp's loop stops
    // before its next step.
    if (IsWebAddress(config.upgradeAddress)) {
        ports_.opener.OpenWebAddress(config.upgradeAddress);
        ports_.lifetime.EndProgram();
        return;
    }
    // Whatever else the server names (a program, a file, another scheme) is not opened: the
    // user is sent to the catalogue's web site instead, and the program goes on.
    ports_.messages.ShowMessage(std::string(texts::kUpgradeElsewhere) +
                                TypedAddress(table_.At(serverIndex_)));
}

ZonePanel::Wiring MainWindowState::ZoneWiring() {
    return {
        .user = [this]() -> const std::string& { return session_.ZoneUser(); },
        .reloadCategory = [this] { ReloadCategory(); },
        .showInPictureGrid =
            [this](const TextList& cells) {
                // The grid is set to show the whole category before the given cells fill it.
                pictureGrid_.ShowsPage(PictureGridPanel::kWholeCategory);
                FillGrid(pictureGrid_.GridToFill(), cells);
            },
    };
}

}  // namespace kestrova
