/*
 * Builds the search boxes of two tabs and sends their events to the state's search panel. Every
 * button click or Return first copies both boxes' texts into the state through HandleSearch and
 * then runs the matching handler, all inside handle_. The constructor makes the picture tab's box.
 * The software tab's box and its result list exist only once AddSoftwareSearch runs, so
 * softwareEdit_ and results_ stay null until then, and HandleSearch and Sync check for that. The
 * selection flows both ways: the user's pick goes to the state, and Sync puts the state's selected
 * row back on the list.
 */
#include "ui/window/SearchView.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "core/CatalogueConstants.h"
#include "core/Texts.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/PressedRowClicks.h"
#include "ui/window/RowListModel.h"
#include "ui/window/ScrollAnchor.h"

namespace kestrova {

namespace {

// Turns a model index into a row number, treating an invalid index (no current row) as no row, so
// the result compares directly with the state's optional selection.
std::optional<std::size_t> RowOf(const QModelIndex& index) {
    if (!index.isValid()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index.row());
}

}  // namespace

SearchView::SearchView(QWidget* strip, MainWindowState& state, HandleEvent handle)
    : QObject(strip), state_(state), handle_(std::move(handle)) {
    // Left of the save folder's label at 231, in the same line as it.
    label_ = Named(new QLabel(ToQt(texts::kSearchLabel), strip), "searchLabel");
    label_->move(8, 13);
    // The label is placed with move only, so adjustSize after the text is set is what gives it the
    // width of its caption.
    label_->adjustSize();
    edit_ = Named(new QLineEdit(strip), "searchEdit");
    // The strip uses fixed coordinates: the box runs from 44 to 144 and the button from 152 to
    // 204, both clear of the label at 8.
    edit_->setGeometry(44, 9, 100, 21);
    connect(edit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { FillInWhenMissing(*edit_, text); });
    button_ = Named(new QPushButton(ToQt(texts::kSearchButton), strip), "searchButton");
    button_->setGeometry(152, 8, 52, 22);
    // A click and Return run different handlers of the search, but both go through HandleSearch,
    // so the state has the typed texts before either handler runs.
    connect(button_, &QPushButton::clicked, this,
            [this] { HandleSearch([this] { state_.Search().BtnSearchClick(); }); });
    // returnPressed comes for both Return and the keypad's Enter, key code 13 alike.
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        HandleSearch([this] { state_.Search().Edit1KeyDown(SearchPanel::kEnterKey); });
    });
}

// The strip is 35 pixels high with 4-pixel margins above and below, which leaves 27 pixels for the
// box and button.
void SearchView::AddSoftwareSearch(QBoxLayout* column, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setFixedHeight(35);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 4, 2, 4);
    softwareEdit_ = Named(new QLineEdit(strip), "softwareSearchEdit");
    connect(softwareEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { FillInWhenMissing(*softwareEdit_, text); });
    // Stretch 1 lets the box take all of the row's width that the button leaves.
    row->addWidget(softwareEdit_, 1);
    softwareButton_ =
        Named(new QPushButton(ToQt(texts::kSearchButton), strip), "softwareSearchButton");
    row->addWidget(softwareButton_);
    column->addWidget(strip);
    connect(softwareButton_, &QPushButton::clicked, this,
            [this] { HandleSearch([this] { state_.Search().BtnSearchClick(); }); });
    connect(softwareEdit_, &QLineEdit::returnPressed, this, [this] {
        HandleSearch([this] { state_.Search().Edit1KeyDown(SearchPanel::kEnterKey); });
    });

    results_ = Named(new QTreeView(parent), "searchResultsList");
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setFont(SongtiFont(13));
    // The model is given the state's soft search list and a single header, and it asks the
    // callback for each row's colour, so marked rows draw in MarkColor.
    resultsModel_ = new RowListModel(
        state_.Search().SoftSearchList(), {ToQt(texts::kSoftListName)},
        [this](RowView row) {
            return state_.Search().SoftSearchRowMarked(row) ? MarkColor : NormalColor;
        },
        this);
    results_->setModel(resultsModel_);
    new ScrollAnchor(results_);
    results_->header()->setStretchLastSection(false);  // the name column keeps 180 pixels
    results_->setColumnWidth(0, 180);
    // Every column after the name is hidden, however many columns the model reports.
    for (int c = 1; c < resultsModel_->columnCount(); ++c) {
        results_->setColumnHidden(c, true);  // sub-item 0, the CellNumber, is hidden
    }
    column->addWidget(results_, 1);
    // A press on a row goes to SoftSearchListClick with that row, or with no row.
    new PressedRowClicks(results_, [this](std::optional<std::size_t> row) {
        handle_([this, row] { state_.Search().SoftSearchListClick(row); });
    });
    // The row the user selects is the state's; the state's choice after a fill comes back in
    // Sync, where equal rows stop the round trip.
    connect(results_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const std::optional<std::size_t> row = RowOf(current);
                // Without this check, Sync's setCurrentIndex, which raises currentChanged again,
                // would send the state its own choice back as a new selection.
                if (row != state_.Search().SoftSearchListSelected()) {
                    handle_([this, row] { state_.Search().SoftSearchListSelect(row); });
                }
            });
}

// Before the software tab exists, softwareEdit_ is null, and its text goes to the state as an
// empty string.
void SearchView::HandleSearch(const std::function<void()>& handler) {
    handle_([this, &handler] {
        // The typed texts become GBK here, once; the search compares bytes from then on.
        state_.Search().SearchTextsTyped(
            FromQt(edit_->text()), softwareEdit_ ? FromQt(softwareEdit_->text()) : std::string());
        handler();
    });
}

void SearchView::Sync() {
    // Before AddSoftwareSearch there is no result list to update.
    if (!results_) {
        return;
    }
    const std::optional<std::size_t> selected = state_.Search().SoftSearchListSelected();
    // The current index is set only when the rows differ. Setting it raises currentChanged, whose
    // handler then finds the rows equal and sends nothing. No selection clears the current index
    // with an invalid QModelIndex.
    if (selected != RowOf(results_->currentIndex())) {
        results_->setCurrentIndex(selected ? resultsModel_->index(static_cast<int>(*selected), 0)
                                           : QModelIndex());
    }
}

}  // namespace kestrova
