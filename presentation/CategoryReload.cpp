/*
 * Reloads the current category behind a busy popup, then refills the recent lists and the picture
 * grid. The grid gets the category's cells, or in zone mode cells built from its zone list. The
 * refresh button is limited by a flag set after each refresh and cleared by the refresh timer.
 */
#include "presentation/CategoryReload.h"

#include <exception>

#include "core/CategoryLoad.h"
#include "core/CategoryViews.h"
#include "core/Texts.h"
#include "core/ZoneCells.h"

namespace kestrova {

void CategoryReload::LoadCategoryStep(std::int64_t category) {
    FailoverContext context = failover_();
    // The feed time is shown only when LoadCategory reports success.
    if (LoadCategory(catalogue_, context, category, &feedValidators_)) {
        panels_.frame.ShowFeedTime(catalogue_.FeedTime[catalogue_.CheckCategory(category)]);
    }
}

void CategoryReload::ReloadCategory() {
    // The popup is hidden in the destructor, so it goes away on every exit, including the early
    // returns and a thrown exception.
    struct Popup {
        BusyPopupPort& popup;
        explicit Popup(BusyPopupPort& p) : popup(p) { popup.ShowBusy(); }
        ~Popup() { popup.HideBusy(); }
        Popup(const Popup&) = delete;
        Popup& operator=(const Popup&) = delete;
    } popup(ports_.busyPopup);

    LoadCategoryStep(catalogue_.CurrentCategory);
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    FillRecentLists(catalogue_, panels_.zone.ZoneMode(), panels_.latestUploads.ClearedViews());
    if (!panels_.zone.ZoneMode()) {
        FillGrid(panels_.pictureGrid.GridToFill(), catalogue_.CellsOf(catalogue_.CurrentCategory));
        return;
    }
    // A failure while checking the category or building and filling the zone cells shows a message
    // instead of propagating.
    try {
        const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
        FillGrid(panels_.pictureGrid.GridToFill(),
                 BuildZoneCells(catalogue_, catalogue_.ZoneList[category]));
    } catch (const std::exception&) {
        ports_.messages.ShowMessage(texts::kZoneResetNeeded);
    }
}

void CategoryReload::BtnRefreshClick() {
    // Enabled means a refresh ran since the last timer tick; a click in that window only shows a
    // message.
    if (ports_.refreshLimit.Enabled()) {
        ports_.messages.ShowMessage(texts::kRefreshLocked);
        return;
    }
    ReloadCategory();
    ports_.refreshLimit.SetEnabled(true);
}

void CategoryReload::TimerRefreshLimitTimer() {
    ports_.refreshLimit.SetEnabled(false);
}

}  // namespace kestrova
