// The "软件模式" tab: the category tabs over ListMain, the options and server column, the queue
// with the search strip and its results, and the save folder's file view. Every event goes to
// a handler of the state through Handle.
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/Texts.h"
#include "platform/GbkCodec.h"
#include "presentation/WindowLayout.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/CategoryTabBar.h"
#include "ui/window/MainWindow.h"
#include "ui/window/PressedRowClicks.h"
#include "ui/window/ScrollAnchor.h"

namespace kestrova {

namespace {

QFrame* Column(QWidget* parent, int width) {
    auto* column = new QFrame(parent);
    if (width > 0) {
        column->setFixedWidth(width);
    }
    return column;
}

}  // namespace

void MainWindow::EnsureSoftwareTab() {
    if (softwareTabBuilt_) {
        return;
    }
    BuildSoftwareTab();
    softwareTabBuilt_ = true;
    // Everything the tab shows is drawn anew, from the state as it is now.
    softTabsShown_ = 0;
    serversShown_.reset();
    queueShown_.reset();
    queueCaptionsShown_.clear();
    sessionShown_.reset();
    SyncFromState();
}

void MainWindow::BuildSoftwareTab() {
    QWidget* tab = TabSheet2;
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* split = new QSplitter(Qt::Horizontal, tab);
    split->setHandleWidth(4);
    split->setChildrenCollapsible(false);
    row->addWidget(split);

    Panel10 = Column(split, 0);
    auto* left = new QVBoxLayout(Panel10);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    tbcSoftCate = new CategoryTabBar(Panel10);
    tbcSoftCate->setFont(SongtiFont(13));
    tbcSoftCate->setFixedHeight(22);
    left->addWidget(tbcSoftCate);
    ListMain = new QTreeView(Panel10);
    ListMain->setRootIsDecorated(false);
    ListMain->setUniformRowHeights(true);
    ListMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    listMainModel_ = new RowListModel(state_.latestUploads.ListMain(),
                                      {ToQt(texts::kSoftListName), ToQt(texts::kSoftListTime)},
                                      &ListMainColourName, this);
    ListMain->setModel(listMainModel_);
    new ScrollAnchor(ListMain);
    ListMain->setFont(SansFont(12));
    ListMain->setColumnWidth(0, 177);
    ListMain->setColumnWidth(1, 130);
    ListMain->setColumnHidden(2, true);
    ListMain->setColumnHidden(3, true);
    ListMain->header()->setSectionsClickable(true);
    ListMain->header()->setStretchLastSection(false);  // "时间" keeps its 130 pixels
    left->addWidget(ListMain, 1);

    auto* right = new QWidget(split);
    auto* columns = new QHBoxLayout(right);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    Panel11 = Column(right, 185);
    Panel12 = Column(right, 184);
    Panel13 = Column(right, 0);
    columns->addWidget(Panel11);
    columns->addWidget(Panel12);
    columns->addWidget(Panel13, 1);
    split->addWidget(Panel10);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({393, kMainWidth - 393});

    BuildSoftwareOptions();
    BuildSoftwareQueueColumn();
    BuildSaveFolderColumn();

    connect(tbcSoftCate, &CategoryTabBar::currentChanged, this,
            [this](int index) { Handle([this, index] { state_.tbcSoftCateChange(index); }); });
    new PressedRowClicks(ListMain, [this](std::optional<std::size_t> row) {
        Handle([this, row] { state_.latestUploads.ListMainClick(row); });
    });
    connect(ListMain->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        Handle([this, column] { state_.latestUploads.ListMainColumnClick(column); });
    });
    if (tab->isVisible()) {
        split->show();  // made inside a page already on the screen
    }
}

void MainWindow::BuildSoftwareOptions() {
    auto* column = new QVBoxLayout(Panel11);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel17 = new QFrame(Panel11);
    Panel17->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel17->setFixedHeight(240);
    BtnSoftRefresh = new QPushButton(ToQt(texts::kRefresh), Panel17);
    BtnSoftRefresh->setGeometry(47, 32, 90, 25);
    ChkAutoOpen = new QCheckBox(ToQt(texts::kChkAutoOpen), Panel17);
    ChkAutoOpen->move(32, 99);
    ChkAutoQueue = new QCheckBox(ToQt(texts::kChkAutoQueue), Panel17);
    ChkAutoQueue->move(32, 139);
    ChkAutodownload = new QCheckBox(ToQt(texts::kChkAutodownload), Panel17);
    ChkAutodownload->setChecked(LatestUploadsPanel::kChkAutodownloadTicked);
    ChkAutodownload->hide();
    column->addWidget(Panel17);

    auto* group = new QGroupBox(ToQt(texts::kFastestServerGroup), Panel11);
    group->setFixedHeight(170);
    BtnCMCCSoft = new QPushButton(ToQt(texts::kTelecom), group);
    BtnCNCSoft = new QPushButton(ToQt(texts::kNetcom), group);
    BtnCMCCSoft->setGeometry(6, 22, 84, 25);
    BtnCNCSoft->setGeometry(94, 22, 84, 25);
    for (QPushButton* b : {BtnCMCCSoft, BtnCNCSoft}) {
        b->setFlat(true);
        b->setCheckable(true);
    }
    auto* networks = new QButtonGroup(group);
    networks->addButton(BtnCMCCSoft);
    networks->addButton(BtnCNCSoft);
    RadioButton6 = new QRadioButton(ToQt(texts::kLibrary1), group);
    RadioButton4 = new QRadioButton(ToQt(texts::kLibrary2), group);
    RadioButton5 = new QRadioButton(ToQt(texts::kLibrary3), group);
    QRadioButton* radios[3] = {RadioButton6, RadioButton4, RadioButton5};
    for (int i = 0; i < 3; ++i) {
        radios[i]->setGeometry(10, 54 + i * 22, 72, 20);
        radios[i]->setFont(SongtiFont(12, true));
        SoftSpeedLabels[i] = new QLabel(ToQt(texts::kSpeedUnknown), group);
        SoftSpeedLabels[i]->setGeometry(86, 54 + i * 22, 92, 20);
        SoftSpeedLabels[i]->setFont(SongtiFont(12));
    }
    BtnSpeedSoft = new QPushButton(ToQt(texts::kSpeedTestSoft), group);
    BtnSpeedSoft->setGeometry(52, 128, 80, 25);
    column->addWidget(group);
    column->addStretch(1);

    connect(BtnSoftRefresh, &QPushButton::clicked, this,
            [this] { Handle([this] { state_.BtnRefreshClick(); }); });
    connect(ChkAutoOpen, &QCheckBox::clicked, this, [this](bool checked) {
        Handle([this, checked] { state_.queue.ChkAutoOpenClick(checked); });
    });
    connect(ChkAutoQueue, &QCheckBox::clicked, this, [this](bool checked) {
        Handle([this, checked] { state_.queue.ChkAutoQueueClick(checked); });
    });
    connect(BtnSpeedSoft, &QPushButton::clicked, this,
            [this] { Handle([this] { state_.servers.SpeedButton4Click(); }); });
    ForwardServerClick(BtnCMCCSoft, &ServerSelection::BtnCMCCSoftClick);
    ForwardServerClick(BtnCNCSoft, &ServerSelection::BtnCNCSoftClick);
    ForwardServerClick(RadioButton6, &ServerSelection::RadioButton6Click);
    ForwardServerClick(RadioButton4, &ServerSelection::RadioButton4Click);
    ForwardServerClick(RadioButton5, &ServerSelection::RadioButton5Click);
}

void MainWindow::BuildSoftwareQueueColumn() {
    auto* column = new QVBoxLayout(Panel12);
    column->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, Panel12);
    split->setHandleWidth(5);
    split->setChildrenCollapsible(false);
    column->addWidget(split);
    ListQueue = new QTreeWidget(split);
    ListQueue->setColumnCount(1);
    ListQueue->setHeaderLabels({ToQt(texts::kQueueHeader)});
    ListQueue->setRootIsDecorated(false);
    ListQueue->setFont(SongtiFont(13));
    ListQueue->setColumnWidth(0, 180);
    auto* lower = new QWidget(split);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(0);
    BuildSoftwareSearch(lowerColumn, lower);
    split->addWidget(ListQueue);
    split->addWidget(lower);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // The queue starts 240 pixels high and the results take the rest; the handle moves the
    // line either way, and the window's resizes go to the results.
    split->setSizes({240, kMainHeight});
}

void MainWindow::BuildSaveFolderColumn() {
    auto* column = new QVBoxLayout(Panel13);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new QWidget(Panel13);
    strip->setFixedHeight(41);
    // Wider than its column, centred across it: placed by hand as the strip resizes.
    SpeedButton3 = new QPushButton(ToQt(texts::kChooseSaveFolder), strip);
    SpeedButton3->setFlat(true);
    SpeedButton3->resize(265, 27);
    strip->installEventFilter(this);
    saveFolderStrip_ = strip;
    column->addWidget(strip);

    fileViewModel_ = new SaveFolderModel(this);
    FileView = new QTreeView(Panel13);
    FileView->setModel(fileViewModel_);
    FileView->setRootIsDecorated(false);
    FileView->setItemsExpandable(false);
    FileView->setUniformRowHeights(true);
    FileView->setSelectionMode(QAbstractItemView::SingleSelection);
    FileView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileView->setEditTriggers(QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked);
    FileView->setFont(SongtiFont(12));
    // Any file may lie in the folder, named in any script.
    // The names of a run of rows are looked at together: one font lookup for the run, not one
    // for each of a listing's thousands of files.
    const auto checkNames = [this](int first, int last) {
        QString names;
        for (int row = first; row <= last; ++row) {
            names += fileViewModel_->index(row, 0).data().toString();
        }
        FillInWhenMissing(*FileView, names);
    };
    connect(fileViewModel_, &QAbstractItemModel::rowsInserted, this,
            [checkNames](const QModelIndex&, int first, int last) { checkNames(first, last); });
    connect(fileViewModel_, &QAbstractItemModel::dataChanged, this,
            [checkNames](const QModelIndex& from, const QModelIndex& to) {
                checkNames(from.row(), to.row());
            });
    connect(fileViewModel_, &QAbstractItemModel::modelReset, this,
            [this, checkNames] { checkNames(0, fileViewModel_->rowCount() - 1); });
    // The selection stays as visible when the view loses the focus.
    QPalette palette = FileView->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    FileView->setPalette(palette);
    FileView->installEventFilter(this);
    column->addWidget(FileView, 1);

    connect(SpeedButton3, &QPushButton::clicked, this,
            [this] { Handle([this] { state_.session.SpeedButton5Click(); }); });
    connect(FileView, &QAbstractItemView::doubleClicked, this, [this] {
        const std::optional<std::string> file = SelectedSaveFolderFile();
        Handle([this, &file] { state_.saveFolder.FileViewDblClick(file); });
    });
}

std::optional<std::string> MainWindow::SelectedSaveFolderFile() const {
    const QModelIndexList rows = FileView->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return fileViewModel_->FilePath(rows.first());  // the file's own bytes, UTF-8 or not
}

void MainWindow::ShowSaveFolder() {
    const QString folder = QString::fromStdString(GbkPathToNative(state_.session.EdtSavePath()));
    EdtSavePath->setText(ToQt(state_.session.EdtSavePath()));
    if (softwareTabBuilt_ && !folder.isEmpty()) {
        // Listed on a thread of its own, shown in runs and followed from then on.
        fileViewModel_->SetFolder(folder);
    }
}

bool MainWindow::SaveFolderEvent(QObject* watched, QEvent* event) {
    if (watched == saveFolderStrip_ && event->type() == QEvent::Resize) {
        SpeedButton3->move((saveFolderStrip_->width() - SpeedButton3->width()) / 2, 7);
    }
    if (watched == FileView && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            const std::optional<std::string> file = SelectedSaveFolderFile();
            Handle([this, &file] {
                state_.saveFolder.FileViewKeyDown(SaveFolderPanel::kDeleteKey, file);
            });
        }
    }
    return false;  // the key goes on to the view in every case
}

}  // namespace kestrova
