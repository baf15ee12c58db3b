// The main window's search boxes, the software tab's result list and the latest-uploads
// list's clicks. Every event goes to a handler of the state through Handle.
#include <QHeaderView>
#include <QItemSelectionModel>

#include "core/CatalogueConstants.h"
#include "core/Texts.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/MainWindow.h"
#include "ui/window/PressedRowClicks.h"
#include "ui/window/ScrollAnchor.h"

namespace kestrova {

namespace {

std::optional<std::size_t> RowOf(const QModelIndex& index) {
    if (!index.isValid()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index.row());
}

}  // namespace

void MainWindow::BuildLibrarySearch(QWidget* panel) {
    // Left of the save folder's label at 231, in the same line as it.
    lblSearch = new QLabel(ToQt(texts::kSearchLabel), panel);
    lblSearch->move(8, 13);
    lblSearch->adjustSize();
    Edit1 = new QLineEdit(panel);
    Edit1->setGeometry(44, 9, 100, 21);
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { FillInWhenMissing(*Edit1, text); });
    BtnSearch = new QPushButton(ToQt(texts::kSearchButton), panel);
    BtnSearch->setGeometry(152, 8, 52, 22);
    connect(BtnSearch, &QPushButton::clicked, this,
            [this] { HandleSearch([this] { state_.search.BtnSearchClick(); }); });
    // returnPressed comes for both Return and the keypad's Enter, key code 13 alike.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        HandleSearch([this] { state_.search.Edit1KeyDown(SearchPanel::kEnterKey); });
    });
}

void MainWindow::BuildSoftwareSearch(QBoxLayout* column, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setFixedHeight(35);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 4, 2, 4);
    Edit2 = new QLineEdit(strip);
    connect(Edit2, &QLineEdit::textChanged, this,
            [this](const QString& text) { FillInWhenMissing(*Edit2, text); });
    row->addWidget(Edit2, 1);
    SpeedButton2 = new QPushButton(ToQt(texts::kSearchButton), strip);
    row->addWidget(SpeedButton2);
    column->addWidget(strip);
    connect(SpeedButton2, &QPushButton::clicked, this,
            [this] { HandleSearch([this] { state_.search.BtnSearchClick(); }); });
    connect(Edit2, &QLineEdit::returnPressed, this, [this] {
        HandleSearch([this] { state_.search.Edit1KeyDown(SearchPanel::kEnterKey); });
    });

    SoftSearchList = new QTreeView(parent);
    SoftSearchList->setRootIsDecorated(false);
    SoftSearchList->setUniformRowHeights(true);
    SoftSearchList->setFont(SongtiFont(13));
    softSearchModel_ = new RowListModel(
        state_.search.SoftSearchList(), {ToQt(texts::kSoftListName)},
        [this](RowView row) {
            return state_.search.SoftSearchRowMarked(row) ? MarkColor : NormalColor;
        },
        this);
    SoftSearchList->setModel(softSearchModel_);
    new ScrollAnchor(SoftSearchList);
    SoftSearchList->header()->setStretchLastSection(false);  // the name column keeps 180 pixels
    SoftSearchList->setColumnWidth(0, 180);
    for (int column = 1; column < softSearchModel_->columnCount(); ++column) {
        SoftSearchList->setColumnHidden(column, true);  // sub-item 0, the CellNumber, is hidden
    }
    column->addWidget(SoftSearchList, 1);
    new PressedRowClicks(SoftSearchList, [this](std::optional<std::size_t> row) {
        Handle([this, row] { state_.search.SoftSearchListClick(row); });
    });
    // The row the user selects is the state's; the state's choice after a fill comes back in
    // SyncSearch, where equal rows stop the round trip.
    connect(SoftSearchList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const std::optional<std::size_t> row = RowOf(current);
                if (row != state_.search.SoftSearchListSelected()) {
                    Handle([this, row] { state_.search.SoftSearchListSelect(row); });
                }
            });
}

void MainWindow::ForwardTopListClicks() {
    new PressedRowClicks(TopList, [this](std::optional<std::size_t> row) {
        Handle([this, row] { state_.latestUploads.TopListClick(row); });
    });
}

void MainWindow::HandleSearch(const std::function<void()>& handler) {
    Handle([this, &handler] {
        // The typed texts become GBK here, once; the search compares bytes from then on.
        state_.search.SearchTextsTyped(FromQt(Edit1->text()),
                                       Edit2 ? FromQt(Edit2->text()) : std::string());
        handler();
    });
}

void MainWindow::SyncSearch() {
    const std::optional<std::size_t> selected = state_.search.SoftSearchListSelected();
    if (softwareTabBuilt_ && selected != RowOf(SoftSearchList->currentIndex())) {
        SoftSearchList->setCurrentIndex(
            selected ? softSearchModel_->index(static_cast<int>(*selected), 0) : QModelIndex());
    }
    if (zoneFocusShown_ != state_.zone.FocusRequests()) {
        zoneFocusShown_ = state_.zone.FocusRequests();
        const ZonePanel::GridCell at = state_.zone.SGSelfSelected();
        const QModelIndex cell = SGSelf->model()->index(at.row, at.column);
        SGSelf->setCurrentIndex(cell);
        SGSelf->scrollTo(cell);
        SGSelf->setFocus();
    }
}

}  // namespace kestrova
