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
    return {transport_, table, ServerIndex, ports_.messages, ports_.lifetime};
}

void MainWindowState::ReadConfiguration() {
    struct Hourglass {
        CursorPort& cursor;
        explicit Hourglass(CursorPort& c) : cursor(c) { cursor.SetBusy(true); }
        ~Hourglass() { cursor.SetBusy(false); }
        Hourglass(const Hourglass&) = delete;
        Hourglass& operator=(const Hourglass&) = delete;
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
    const ConfigurationTexts config = ApplyConfiguration(catalogue, document.lines);
    frame.ShowConfigurationTexts(config.tip, config.announcement);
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
                                TypedAddress(table.At(ServerIndex)));
}

void MainWindowState::LoadCategoryStep(std::int64_t category) {
    FailoverContext context = Failover();
    if (LoadCategory(catalogue, context, category, &feedValidators_)) {
        frame.ShowFeedTime(catalogue.FeedTime[catalogue.CheckCategory(category)]);
    }
}

void MainWindowState::ReloadCategory() {
    struct Popup {
        BusyPopupPort& popup;
        explicit Popup(BusyPopupPort& p) : popup(p) { popup.ShowBusy(); }
        ~Popup() { popup.HideBusy(); }
        Popup(const Popup&) = delete;
        Popup& operator=(const Popup&) = delete;
    } popup(ports_.busyPopup);

    LoadCategoryStep(catalogue.CurrentCategory);
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    FillRecentLists(catalogue, ZoneMode(), latestUploads.ClearedViews());
    if (!ZoneMode()) {
        FillGrid(pictureGrid.GridToFill(), catalogue.CellsOf(catalogue.CurrentCategory));
        return;
    }
    try {
        const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
        FillGrid(pictureGrid.GridToFill(), BuildZoneCells(catalogue, catalogue.ZoneList[category]));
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
