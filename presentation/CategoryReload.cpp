// Reading the configuration, loading a category and reloading it behind the busy popup.
#include <string>
#include <string_view>

#include "core/CategoryLoad.h"
#include "core/CategoryViews.h"
#include "core/Configuration.h"
#include "core/DocumentLimits.h"
#include "core/Texts.h"
#include "core/ZoneCells.h"
#include "platform/ProgramVersion.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

namespace {

// The base URLs end in a run of slashes that the server's paths need but that a person would
// not type: the site's address is shown with one.
std::string TypedAddress(std::string_view baseUrl) {
    const std::size_t last = baseUrl.find_last_not_of('/');
    const std::string_view site =
        last == std::string_view::npos ? std::string_view() : baseUrl.substr(0, last + 1);
    return std::string(site) + "/";
}

}  // namespace

FailoverContext MainWindowState::Failover() {
    return {transport_, table_, serverIndex_, ports_.messages, ports_.lifetime};
}

void MainWindowState::ReadConfiguration() {
    struct Hourglass {
        CursorPort& cursor;
        explicit Hourglass(CursorPort& c) : cursor(c) { cursor.SetBusy(true); }
        ~Hourglass() { cursor.SetBusy(false); }
    } hourglass(ports_.cursor);

    FailoverContext context = Failover();
    const FetchResult document = FetchWithFailover(context, "/qv/config.xml",
                                                   {.readTimeout = std::chrono::milliseconds(3000),
                                                    .finalMessage = texts::kNoServerMessage,
                                                    .byteLimit = kConfigurationByteLimit,
                                                    .overallTimeout = std::nullopt,
                                                    .givesWayToInput = false});
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    const ConfigurationTexts config = ApplyConfiguration(catalogue_, document.lines);
    frame_.ShowConfigurationTexts(config.tip, config.announcement);
    if (!UpgradeOffered(config, ProgramVersion())) {
        return;
    }
    if (!ports_.messages.AskYesNo(texts::kUpgradeQuestion)) {
        return;
    }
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

void MainWindowState::LoadCategoryStep(std::int64_t category) {
    FailoverContext context = Failover();
    if (LoadCategory(catalogue_, context, category, &feedValidators_)) {
        frame_.ShowFeedTime(catalogue_.FeedTime[catalogue_.CheckCategory(category)]);
    }
}

void MainWindowState::ReloadCategory() {
    struct Popup {
        BusyPopupPort& popup;
        explicit Popup(BusyPopupPort& p) : popup(p) { popup.ShowBusy(); }
        ~Popup() { popup.HideBusy(); }
    } popup(ports_.busyPopup);

    LoadCategoryStep(catalogue_.CurrentCategory);
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    FillRecentLists(catalogue_, ZoneMode(), latestUploads_.ClearedViews());
    if (!ZoneMode()) {
        FillGrid(pictureGrid_.GridToFill(), catalogue_.CellsOf(catalogue_.CurrentCategory));
        return;
    }
    try {
        const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
        FillGrid(pictureGrid_.GridToFill(),
                 BuildZoneCells(catalogue_, catalogue_.ZoneList[category]));
    } catch (const std::exception&) {
        ports_.messages.ShowMessage(texts::kZoneResetNeeded);
    }
}

void MainWindowState::BtnRefreshClick() {
    if (ports_.TimerRefreshLimit.Enabled()) {
        ports_.messages.ShowMessage(texts::kRefreshLocked);
        return;
    }
    ReloadCategory();
    ports_.TimerRefreshLimit.SetEnabled(true);
}

void MainWindowState::TimerRefreshLimitTimer() {
    ports_.TimerRefreshLimit.SetEnabled(false);
}

}  // namespace kestrova
