/*
 * Shows the category bar's two strips as StripViews over the state's CategoryBar and turns their
 * clicks into calls on MainWindowState. Each click is passed to handle_ as a closure, so the state
 * is changed through the window's event handling, not straight from the button. Sync brings both
 * strips up to date with the state.
 */
#include "ui/window/CategoryBarView.h"

#include <QWidget>

namespace kestrova {

CategoryBarView::CategoryBarView(QWidget* categoryHost, QWidget* pagerHost, MainWindowState& state,
                                 HandleEvent handle)
    : QObject(categoryHost), state_(state), handle_(std::move(handle)) {
    categories_ = std::make_unique<StripView>(
        categoryHost, state_.CategoryBar().CategoryButtons(), [this](std::size_t i) {
            // The tag is read when the button is clicked, not when the strip is made, so it
            // matches the buttons as they stand at that moment.
            const int tag = state_.CategoryBar().CategoryButtons()[i].tag;
            handle_([this, tag] { state_.BtnCateClick(tag); });
        });
    pager_ = std::make_unique<StripView>(pagerHost, state_.CategoryBar().PagerStrip(),
                                         [this](std::size_t i) { PagerClick(i); });
}

void CategoryBarView::Sync() {
    categories_->Sync();
    pager_->Sync();
}

void CategoryBarView::PagerClick(std::size_t button) {
    handle_([this, button] {
        ZonePanel& zone = state_.Zone();
        // Each pager button names the handler it stands for, so one strip serves as the pager and,
        // in zone mode, as the selection's buttons; handlers that belong to the category strip do
        // nothing here, and a page button passes its own index on.
        switch (state_.CategoryBar().PagerStrip()[button].handler) {
            case StripHandler::BtnPageClick:
                return state_.CategoryBar().BtnPageClick(button);
            case StripHandler::BtnSelectModifyClick:
                return zone.BtnSelectModifyClick();
            case StripHandler::BtnSelectClearClick:
                return zone.BtnSelectClearClick();
            case StripHandler::BtnSelectSubmitClick:
                return zone.BtnSelectSubmitClick();
            case StripHandler::BtnSelectReturnClick:
                return zone.BtnSelectReturnClick();
            case StripHandler::BtnSelectAllClick:
                return zone.BtnSelectAllClick();
            case StripHandler::None:
            case StripHandler::BtnCateClick:
            case StripHandler::BtnSoftCateClick:
                return;
        }
    });
}

}  // namespace kestrova
