/*
 * Builds the software tab into its page and keeps it drawn from the state. A horizontal splitter
 * holds the list column on the left. The right side holds three columns: options with the server
 * choice, the queue over the search results, and the save folder's files, which take the leftover
 * width. Building hands parts of the tab to SearchView, to SaveFolderView and to a ServerBarView
 * of its own, and events go through handle_ to the state. Sync redraws the category tabs when
 * their revision moves, reselects the current tab with signals blocked on every call, redraws the
 * queue when its changes move, and then syncs the server bar.
 */
#include "ui/window/SoftwareTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Texts.h"
#include "presentation/WindowLayout.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/CategoryTabBar.h"
#include "ui/window/PressedRowClicks.h"
#include "ui/window/RowListModel.h"
#include "ui/window/SaveFolderView.h"
#include "ui/window/ScrollAnchor.h"
#include "ui/window/SearchView.h"
#include "ui/window/ServerBarView.h"

namespace kestrova {

namespace {

// A width of 0 leaves the column's width free, as for the list column and the save folder column.
QFrame* Column(QWidget* parent, int width, const char* role) {
    auto* column = Named(new QFrame(parent), role);
    if (width > 0) {
        column->setFixedWidth(width);
    }
    return column;
}

}  // namespace

SoftwareTab::SoftwareTab(QWidget* page, SearchView& search, SaveFolderView& saveFolder,
                         MainWindowState& state, HandleEvent handle)
    : QObject(page), state_(state), handle_(std::move(handle)) {
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* split = new QSplitter(Qt::Horizontal, page);
    split->setHandleWidth(4);
    split->setChildrenCollapsible(false);
    row->addWidget(split);

    // listColumn and right are both children of split. The addWidget calls below fix their order:
    // the list first, the right side second.
    QFrame* listColumn = Column(split, 0, "softwareListColumn");
    BuildListColumn(listColumn);

    auto* right = new QWidget(split);
    auto* columns = new QHBoxLayout(right);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    // Only the options column and the queue column have fixed widths, 185 + 184 = 369 pixels. The
    // save folder column gets the rest through its stretch of 1.
    QFrame* optionsColumn = Column(right, 185, "softwareOptionsColumn");
    QFrame* queueColumn = Column(right, 184, "queueColumn");
    QFrame* saveFolderColumn = Column(right, 0, "saveFolderColumn");
    columns->addWidget(optionsColumn);
    columns->addWidget(queueColumn);
    columns->addWidget(saveFolderColumn, 1);
    split->addWidget(listColumn);
    split->addWidget(right);
    // The list keeps the default stretch of 0, so with 1 on the right side, window resizes go to
    // the right side and the list keeps its width.
    split->setStretchFactor(1, 1);
    // The list starts 393 pixels wide and the right side gets the rest of kMainWidth. Of that, the
    // save folder column receives what is left after the 369 fixed pixels.
    split->setSizes({393, kMainWidth - 393});

    BuildOptions(optionsColumn);
    BuildQueueColumn(queueColumn, search);
    saveFolder.AddFileList(saveFolderColumn);

    // Qt does not show children added to a widget that is already visible. Showing the splitter
    // shows its whole subtree.
    if (page->isVisible()) {
        split->show();  // made inside a page already on the screen
    }
}

void SoftwareTab::BuildListColumn(QFrame* column) {
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    categoryTabs_ = Named(new CategoryTabBar(column), "softwareCategoryTabs");
    categoryTabs_->setFont(SongtiFont(13));
    categoryTabs_->setFixedHeight(22);
    layout->addWidget(categoryTabs_);
    latestList_ = Named(new QTreeView(column), "softwareLatestList");
    latestList_->setRootIsDecorated(false);
    latestList_->setUniformRowHeights(true);
    latestList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    latestList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The model is given the latest uploads list and two headers, name and time, and it colours
    // each row through ListMainColourName. The model's third and fourth columns are hidden below.
    latestModel_ = new RowListModel(state_.LatestUploads().ListMain(),
                                    {ToQt(texts::kSoftListName), ToQt(texts::kSoftListTime)},
                                    &ListMainColourName, this);
    latestList_->setModel(latestModel_);
    new ScrollAnchor(latestList_);
    latestList_->setFont(SansFont(12));
    latestList_->setColumnWidth(0, 177);
    latestList_->setColumnWidth(1, 130);
    latestList_->setColumnHidden(2, true);
    latestList_->setColumnHidden(3, true);
    // Clickable sections are what let sectionClicked reach ListMainColumnClick with the column
    // number.
    latestList_->header()->setSectionsClickable(true);
    latestList_->header()->setStretchLastSection(false);  // "时间" keeps its 130 pixels
    layout->addWidget(latestList_, 1);

    // Sync sets the tab index with this bar's signals blocked, so only a tab the user picks
    // reaches tbcSoftCateChange.
    connect(categoryTabs_, &CategoryTabBar::currentChanged, this,
            [this](int index) { handle_([this, index] { state_.tbcSoftCateChange(index); }); });
    new PressedRowClicks(latestList_, [this](std::optional<std::size_t> row) {
        handle_([this, row] { state_.LatestUploads().ListMainClick(row); });
    });
    connect(latestList_->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        handle_([this, c] { state_.LatestUploads().ListMainColumnClick(c); });
    });
}

void SoftwareTab::BuildOptions(QFrame* column) {
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* options = Named(new QFrame(column), "softwareOptionsPanel");
    options->setFrameStyle(QFrame::Panel | QFrame::Raised);
    options->setFixedHeight(240);
    refreshButton_ =
        Named(new QPushButton(ToQt(texts::kRefresh), options), "softwareRefreshButton");
    refreshButton_->setGeometry(47, 32, 90, 25);
    autoOpen_ = Named(new QCheckBox(ToQt(texts::kChkAutoOpen), options), "autoOpenCheck");
    autoOpen_->move(32, 99);
    autoQueue_ = Named(new QCheckBox(ToQt(texts::kChkAutoQueue), options), "autoQueueCheck");
    autoQueue_->move(32, 139);
    auto* autoDownload =
        Named(new QCheckBox(ToQt(texts::kChkAutodownload), options), "autoDownloadCheck");
    // This box takes its tick from a LatestUploadsPanel constant and is hidden, and none of its
    // signals is connected.
    autoDownload->setChecked(LatestUploadsPanel::kChkAutodownloadTicked);
    autoDownload->hide();
    layout->addWidget(options);

    auto* group = new QGroupBox(ToQt(texts::kFastestServerGroup), column);
    group->setFixedHeight(170);
    // The group box is passed as both rows, which is how ServerBarView's constructor expects the
    // software tab.
    serverBar_ = new ServerBarView(ServerBarView::Tab::Software, group, group, state_, handle_);
    layout->addWidget(group);
    layout->addStretch(1);

    connect(refreshButton_, &QPushButton::clicked, this,
            [this] { handle_([this] { state_.BtnRefreshClick(); }); });
    // Unlike toggled, clicked comes only from the user, so the setChecked calls in SyncQueue send
    // nothing back to the state.
    connect(autoOpen_, &QCheckBox::clicked, this, [this](bool checked) {
        handle_([this, checked] { state_.Queue().ChkAutoOpenClick(checked); });
    });
    connect(autoQueue_, &QCheckBox::clicked, this, [this](bool checked) {
        handle_([this, checked] { state_.Queue().ChkAutoQueueClick(checked); });
    });
}

void SoftwareTab::BuildQueueColumn(QFrame* column, SearchView& search) {
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, column);
    split->setHandleWidth(5);
    split->setChildrenCollapsible(false);
    layout->addWidget(split);
    // The queue is a one-column QTreeWidget whose items SyncQueue replaces as a whole.
    queueList_ = Named(new QTreeWidget(split), "queueList");
    queueList_->setColumnCount(1);
    queueList_->setHeaderLabels({ToQt(texts::kQueueHeader)});
    queueList_->setRootIsDecorated(false);
    queueList_->setFont(SongtiFont(13));
    queueList_->setColumnWidth(0, 180);
    auto* lower = new QWidget(split);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(0);
    // The search adds its box and its result list into lower, under the queue.
    search.AddSoftwareSearch(lowerColumn, lower);
    split->addWidget(queueList_);
    split->addWidget(lower);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // The queue starts 240 pixels high and the results take the rest; the handle moves the
    // line either way, and the window's resizes go to the results.
    split->setSizes({240, kMainHeight});
}

void SoftwareTab::Sync() {
    // categoryTabsShown_ starts at 0, so while the revision is still 0 no tabs are drawn.
    if (categoryTabsShown_ != state_.CategoryBar().SoftCategoryTabsRevision()) {
        ShowCategoryTabs();
        categoryTabsShown_ = state_.CategoryBar().SoftCategoryTabsRevision();
    }
    {
        const QSignalBlocker quiet(categoryTabs_);  // selecting a tab here runs no handler
        // The current tab is set on every Sync, whether or not the tabs were redrawn.
        categoryTabs_->setCurrentIndex(state_.CategoryBar().SoftCategoryTabIndex());
    }
    if (queueDrawn_.Moved(state_.Queue().Changes())) {
        SyncQueue();
    }
    // The server bar runs its own change checks, so calling it on every Sync redraws only what
    // moved.
    serverBar_->Sync();
}

void SoftwareTab::ShowCategoryTabs() {
    QStringList captions;
    captions.reserve(static_cast<qsizetype>(state_.CategoryBar().SoftCategoryTabs().size()));
    for (const std::string& caption : state_.CategoryBar().SoftCategoryTabs()) {
        captions << ToQt(caption);
    }
    categoryTabs_->SetTabs(captions);
}

void SoftwareTab::SyncQueue() {
    const DownloadQueuePanel& queue = state_.Queue();
    autoOpen_->setChecked(queue.AutoOpen());
    autoQueue_->setChecked(queue.AutoQueue());
    std::vector<std::string> captions;
    // The queue's captions are copied by index into a vector so they can be compared with the ones
    // shown.
    for (std::size_t i = 0; i < queue.ListQueue().size(); ++i) {
        captions.push_back(queue.ListQueue().At(i));
    }
    // The list is cleared and refilled only when some caption differs. When all are equal, the
    // widget keeps its items and, with them, its selection and scroll.
    if (captions != queueCaptionsShown_) {
        queueList_->clear();
        for (const std::string& caption : captions) {
            queueList_->addTopLevelItem(new QTreeWidgetItem({ToQt(caption)}));
        }
        queueCaptionsShown_ = std::move(captions);
    }
}

}  // namespace kestrova
