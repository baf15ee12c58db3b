#include "ui/window/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "core/Texts.h"
#include "presentation/ServerHealthTips.h"
#include "presentation/WheelSteps.h"
#include "presentation/WindowLayout.h"
#include "ui/Artwork.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/CategoryTabBar.h"
#include "ui/window/CellGridDelegate.h"
#include "ui/window/ScrollAnchor.h"

namespace kestrova {

namespace {

QFrame* MakePanel(QWidget* parent, int height, const QColor* colour) {
    auto* panel = new QFrame(parent);
    if (height > 0) {
        panel->setFixedHeight(height);
    }
    if (colour) {
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, *colour);
        panel->setPalette(palette);
    }
    return panel;
}

QLabel* MakeLabel(QWidget* parent, std::string_view gbk, QRect geometry, const QFont& font,
                  const QColor& colour) {
    auto* label = new QLabel(ToQt(gbk), parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setGeometry(geometry);
    return label;
}

// A text box of fixed size that wraps words and cuts what does not fit at its edge.
QLabel* MakeBoxLabel(QWidget* parent, std::string_view gbk, QRect geometry, const QFont& font,
                     const QColor& colour) {
    QLabel* label = MakeLabel(parent, gbk, geometry, font, colour);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFixedSize(geometry.size());
    return label;
}

QPushButton* MakeFlatButton(QWidget* parent, std::string_view gbk, QRect geometry, bool checkable) {
    auto* button = new QPushButton(ToQt(gbk), parent);
    button->setFlat(true);
    button->setCheckable(checkable);
    button->setGeometry(geometry);
    return button;
}

int WheelRows(WheelSteps& wheel, const QWheelEvent& event, const QTableView& grid) {
    return wheel.Rows(event.pixelDelta().y(), event.angleDelta().y(),
                      grid.verticalHeader()->defaultSectionSize());
}

// Scrolls a grid by rows: a negative count goes down, towards the later rows.
void ScrollRows(QTableView& grid, int steps) {
    const auto action =
        steps < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int i = 0; i < std::abs(steps); ++i) {
        grid.verticalScrollBar()->triggerAction(action);
    }
}

}  // namespace

MainWindow::MainWindow(MainWindowState& state) : state_(state) {
    resize(kMainWidth, kMainHeight);
    QFont windowFont = SansFont(12);
    setFont(windowFont);

    PageControl1 = new QTabWidget(this);
    PageControl1->setFont(SongtiFont(13));
    TabSheet1 = BuildLibraryTab();
    TabSheet2 = NewTabSheet();  // filled by EnsureSoftwareTab()
    PageControl1->addTab(TabSheet1, ToQt(texts::kTabLibrary));
    PageControl1->addTab(TabSheet2, ToQt(texts::kTabSoftware));
    BuildWebTabs();
    setCentralWidget(PageControl1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == WindowFramePanel::SoftwareTab) {
            EnsureSoftwareTab();
        }
        Handle([this, index] { state_.PageControl1Change(index); });
    });

    BuildCheckBoxes();
    BuildStatusBar();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

// A tab's page is made inside the window from the start, so that its widgets take the window's
// fonts as they are made: made apart, each would first measure its text in the application's
// default font, loading that font and its fallbacks for nothing. Adding the tab moves it.
QWidget* MainWindow::NewTabSheet() {
    return new QWidget(PageControl1);
}

QWidget* MainWindow::BuildLibraryTab() {
    auto* tab = NewTabSheet();
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const QColor blue(0, 0, 255), red(255, 0, 0), yellow(255, 255, 0);

    Panel1 = MakePanel(tab, 49, nullptr);
    BtnCMCC = MakeFlatButton(Panel1, texts::kTelecom, {8, 12, 100, 25}, true);
    BtnCNC = MakeFlatButton(Panel1, texts::kNetcom, {112, 12, 100, 25}, true);
    auto* networks = new QButtonGroup(Panel1);
    networks->addButton(BtnCMCC);
    networks->addButton(BtnCNC);
    BtnRefresh = MakeFlatButton(Panel1, texts::kRefresh, {236, 12, 90, 25}, false);
    Label2 = MakeLabel(Panel1, texts::kTipHeading, {448, 16, 80, 17}, SansFont(15, true), blue);
    Label3 = MakeBoxLabel(Panel1, texts::kTipDesign, {528, 8, 382, 30}, SansFont(13), red);
    column->addWidget(Panel1);

    Panel2 = MakePanel(tab, 61, &kPanelBlue);
    Image1 = new QLabel(Panel2);
    Image1->setGeometry(8, 7, 148, 47);
    BtnSpeed = new QPushButton(ToQt(texts::kSpeedTest), Panel2);
    BtnSpeed->setGeometry(164, 18, 50, 25);
    connect(BtnSpeed, &QPushButton::clicked, this,
            [this] { Handle([this] { state_.servers.SpeedButton4Click(); }); });
    RadioButton1 = new QRadioButton(ToQt(texts::kLibrary1), Panel2);
    RadioButton2 = new QRadioButton(ToQt(texts::kLibrary2), Panel2);
    RadioButton3 = new QRadioButton(ToQt(texts::kLibrary3), Panel2);
    QRadioButton* radios[3] = {RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < 3; ++i) {
        radios[i]->setGeometry(226, 2 + i * 19, 70, 18);
        radios[i]->setFont(SongtiFont(12, true));
        SpeedLabels[i] = MakeLabel(Panel2, texts::kSpeedUnknown, {300, 2 + i * 19, 120, 18},
                                   SongtiFont(12), Qt::white);
    }
    Label7 =
        MakeLabel(Panel2, texts::kNoticeHeading, {448, 24, 80, 17}, SansFont(15, true), yellow);
    Label8 = MakeBoxLabel(Panel2, texts::kNoticeDesign, {528, 8, 382, 41}, SansFont(13), yellow);
    column->addWidget(Panel2);

    Panel3 = MakePanel(tab, 41, &kCategoryBarBlue);
    auto* bar = new QHBoxLayout(Panel3);
    // The category buttons are placed by their own coordinates inside the panel: their host
    // starts at the panel's corner. The search and the save folder stand on a panel of their
    // own at the bar's right end, also placed by their coordinates.
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    CategoryBar = new QWidget(Panel3);
    bar->addWidget(CategoryBar, 1);
    SearchAndSavePanel = new QWidget(Panel3);
    SearchAndSavePanel->setFixedSize(452, 41);
    bar->addWidget(SearchAndSavePanel);
    BuildLibrarySearch(SearchAndSavePanel);
    lblSaveTo = new QLabel(ToQt(texts::kSaveToLabel), SearchAndSavePanel);
    lblSaveTo->move(231, 13);
    lblSaveTo->adjustSize();
    EdtSavePath = new QLineEdit(SearchAndSavePanel);
    EdtSavePath->setReadOnly(true);
    EdtSavePath->setGeometry(285, 9, 100, 21);
    BtnBrowse = MakeFlatButton(SearchAndSavePanel, texts::kBrowse, {394, 8, 52, 22}, false);
    connect(BtnBrowse, &QPushButton::clicked, this,
            [this] { Handle([this] { state_.session.SpeedButton5Click(); }); });
    column->addWidget(Panel3);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(0);
    Panel4 = MakePanel(tab, 0, &kSilver);
    Panel4->setFixedWidth(241);
    auto* news = new QVBoxLayout(Panel4);
    news->setContentsMargins(4, 4, 4, 4);  // the silver frame around the list
    news->setSpacing(0);
    QFrame* heading = MakePanel(Panel4, 41, &kPagerBlue);
    auto* headingLayout = new QVBoxLayout(heading);
    lblNews = new QLabel(heading);
    lblNews->setFont(SongtiFont(16, true));
    lblNews->setAlignment(Qt::AlignCenter);
    QPalette newsPalette = lblNews->palette();
    newsPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblNews->setPalette(newsPalette);
    headingLayout->addWidget(lblNews);
    news->addWidget(heading);
    TopList = new QTreeView(Panel4);
    TopList->setFrameShape(QFrame::NoFrame);
    TopList->setRootIsDecorated(false);
    TopList->setHeaderHidden(true);
    TopList->setUniformRowHeights(true);
    TopList->setFont(SongtiFont(12));
    topListModel_ = new RowListModel(state_.latestUploads.TopList(), {}, this);
    TopList->setModel(topListModel_);
    new ScrollAnchor(TopList);
    TopList->setColumnWidth(0, 223);
    TopList->setColumnWidth(1, 96);
    TopList->setColumnWidth(2, 96);
    TopList->setColumnHidden(3, true);
    news->addWidget(TopList, 1);
    ForwardTopListClicks();
    lower->addWidget(Panel4);

    Panel5 = MakePanel(tab, 0, nullptr);
    auto* grids = new QVBoxLayout(Panel5);
    grids->setContentsMargins(0, 0, 0, 0);
    grids->setSpacing(0);
    Panel6 = MakePanel(Panel5, 41, &kPagerBlue);
    grids->addWidget(Panel6);
    for (QTableView** grid : {&SGMain, &SGSelf}) {
        *grid = new QTableView(Panel5);
        (*grid)->horizontalHeader()->hide();
        (*grid)->verticalHeader()->hide();
        (*grid)->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
        (*grid)->setShowGrid(false);
        (*grid)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        (*grid)->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        (*grid)->setSelectionMode(QAbstractItemView::NoSelection);
        (*grid)->setFocusPolicy(Qt::NoFocus);
        (*grid)->installEventFilter(this);
        grids->addWidget(*grid, 1);
    }
    SGMain->setFont(SongtiFont(12));
    SGSelf->setFont(SongtiFont(13));
    SGSelf->hide();
    mainGridModel_ = new CellGridModel(
        state_.pictureGrid.SGMain(),
        [this](int column, int row) { return state_.pictureGrid.SGMainCellPaint(column, row); },
        this);
    selfGridModel_ = new CellGridModel(
        state_.zone.SGSelf(),
        [this](int column, int row) { return state_.zone.SGSelfCellPaint(column, row); }, this);
    SGMain->setModel(mainGridModel_);
    new ScrollAnchor(SGMain);
    SGSelf->setModel(selfGridModel_);
    SGMain->setItemDelegate(new CellGridDelegate(SGMain));
    SGSelf->setItemDelegate(new CellGridDelegate(SGSelf));
    SGSelf->viewport()->installEventFilter(this);
    SGMain->setMouseTracking(true);
    SGMain->viewport()->installEventFilter(this);
    lower->addWidget(Panel5, 1);
    column->addLayout(lower, 1);

    connect(BtnRefresh, &QPushButton::clicked, this,
            [this] { Handle([this] { state_.BtnRefreshClick(); }); });
    categoryBarView_ = std::make_unique<StripView>(
        CategoryBar, state_.categoryBar.CategoryButtons(), [this](std::size_t i) {
            const int tag = state_.categoryBar.CategoryButtons()[i].tag;
            Handle([this, tag] { state_.BtnCateClick(tag); });
        });
    pagerView_ = std::make_unique<StripView>(Panel6, state_.categoryBar.PagerStrip(),
                                             [this](std::size_t i) { PagerClick(i); });
    ForwardServerClick(BtnCMCC, &ServerSelection::BtnCMCCClick);
    ForwardServerClick(BtnCNC, &ServerSelection::BtnCNCClick);
    ForwardServerClick(RadioButton1, &ServerSelection::RadioButton1Click);
    ForwardServerClick(RadioButton2, &ServerSelection::RadioButton2Click);
    ForwardServerClick(RadioButton3, &ServerSelection::RadioButton3Click);
    return tab;
}

void MainWindow::PagerClick(std::size_t button) {
    Handle([this, button] {
        ZonePanel& zone = state_.zone;
        switch (state_.categoryBar.PagerStrip()[button].handler) {
            case StripHandler::BtnPageClick:
                return state_.categoryBar.BtnPageClick(button);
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

void MainWindow::ForwardServerClick(QAbstractButton* button, void (ServerSelection::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { Handle([this, handler] { (state_.servers.*handler)(); }); });
}

void MainWindow::BuildCheckBoxes() {
    const QFont font = SongtiFont(13, true);
    auto make = [&](std::string_view caption) {
        auto* check = new QCheckBox(ToQt(caption), this);
        check->setFont(font);
        QPalette palette = check->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        check->setPalette(palette);
        check->resize(check->sizeHint());
        check->raise();
        return check;
    };
    ChkSelf = make(texts::kChkSelf);
    ChkChinese = make(texts::kChkChinese);
    ChkPlaySnd = make(texts::kChkPlaySnd);
    ChkSelf->hide();  // the program alone ticks it; other handlers read it
    // The zone switch answers a press on its box; the program alone ticks and unticks it.
    connect(ChkSelf, &QCheckBox::pressed, this,
            [this] { Handle([this] { state_.ChkSelfMouseDown(); }); });
    connect(ChkChinese, &QCheckBox::clicked, this, [this](bool checked) {
        Handle([this, checked] { state_.options.ChkChineseClick(checked); });
    });
    connect(ChkPlaySnd, &QCheckBox::clicked, this, [this](bool checked) {
        Handle([this, checked] { state_.options.ChkPlaySndClick(checked); });
    });
}

void MainWindow::BuildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(false);
    // The panels keep their widths and are cut at the window's edge, as a classic status bar's
    // are; placed by hand so they never force a minimum window width.
    StatusBar1->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QWidget(StatusBar1);
    strip->setMinimumWidth(0);
    strip->setFixedHeight(19);
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(strip);
        StatusPanels[i]->setGeometry(left, 0, kStatusPanelWidths[i] - 2, 19);
        StatusPanels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        StatusPanels[i]->setFont(SansFont(12));
        left += kStatusPanelWidths[i];
    }
    StatusPanel3 = new QWidget(strip);
    StatusPanel3->setGeometry(left, 0, kStatusPanelWidths[3], 19);
    ProgressBar1 = new QProgressBar(StatusPanel3);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    const Rect bar = ProgressBarInPanel({0, 0, StatusPanel3->width(), StatusPanel3->height()});
    ProgressBar1->setGeometry(bar.left, bar.top, bar.width, bar.height);
    StatusBar1->addWidget(strip, 1);
    setStatusBar(StatusBar1);
}

void MainWindow::Handle(const std::function<void()>& handler) {
    state_.Guard().Run(handler);
    SyncFromState();
}

void MainWindow::SyncFromState() {
    if (frameShown_ != state_.frame.Changes()) {
        frameShown_ = state_.frame.Changes();
        SyncFrame();
    }
    if (optionsShown_ != state_.options.Changes()) {
        optionsShown_ = state_.options.Changes();
        ChkChinese->setChecked(state_.options.ChineseName());
        ChkPlaySnd->setChecked(state_.options.PlaySound());
    }
    if (zoneShown_ != state_.zone.Changes()) {
        zoneShown_ = state_.zone.Changes();
        SyncZone();
    }
    if (serversShown_ != state_.servers.Changes()) {
        serversShown_ = state_.servers.Changes();
        SyncServers();
        healthShown_.reset();  // a library choice's server follows the network chosen
    }
    if (healthShown_ != state_.serverHealth.Changes()) {
        healthShown_ = state_.serverHealth.Changes();
        SyncServerHealth();
    }
    if (sessionShown_ != state_.session.Changes()) {
        sessionShown_ = state_.session.Changes();
        ShowSaveFolder();
    }
    categoryBarView_->Sync();
    pagerView_->Sync();
    if (softwareTabBuilt_) {
        if (softTabsShown_ != state_.categoryBar.SoftCategoryTabsRevision()) {
            ShowSoftCategoryTabs();
            softTabsShown_ = state_.categoryBar.SoftCategoryTabsRevision();
        }
        const QSignalBlocker quiet(tbcSoftCate);  // selecting a tab here runs no handler
        tbcSoftCate->setCurrentIndex(state_.categoryBar.SoftCategoryTabIndex());
    }
    if (queueShown_ != state_.queue.Changes()) {
        queueShown_ = state_.queue.Changes();
        SyncQueue();
    }
    SyncSearch();
    if (webPagesShown_ != state_.webPages.Changes()) {
        webPagesShown_ = state_.webPages.Changes();
        SyncWebTabs();
    }
}

void MainWindow::SyncFrame() {
    const WindowFramePanel& frame = state_.frame;
    setWindowTitle(ToQt(frame.Caption()));
    lblNews->setText(ToQt(frame.LblNewsCaption()));
    for (std::size_t i = 0; i < 2; ++i) {
        StatusPanels[i]->setText(ToQt(frame.StatusPanel(i)));
    }
    Label3->setText(ToQt(frame.Label3Caption()));
    Label8->setText(ToQt(frame.Label8Caption()));
    const WindowFramePanel::CheckBoxLefts& lefts = frame.CheckBoxesLeft();
    ChkSelf->move(lefts.self, 0);
    ChkChinese->move(lefts.chinese, 0);
    ChkPlaySnd->move(lefts.playSound, 0);
    {
        const QSignalBlocker quiet(PageControl1);  // the handler already knows
        PageControl1->setCurrentIndex(frame.ActiveTab());
    }
    ApplyGridColumns();
}

void MainWindow::SyncZone() {
    const ZonePanel& zone = state_.zone;
    ChkSelf->setChecked(zone.ZoneMode());
    SGSelf->setVisible(zone.Editing());
    SGMain->setVisible(!zone.Editing());
    SGSelf->viewport()->update();
}

void MainWindow::SyncQueue() {
    const DownloadQueuePanel& queue = state_.queue;
    StatusPanels[2]->setText(ToQt(queue.StatusText()));
    if (softwareTabBuilt_) {
        ChkAutoOpen->setChecked(queue.AutoOpen());
        ChkAutoQueue->setChecked(queue.AutoQueue());
        std::vector<std::string> captions;
        for (std::size_t i = 0; i < queue.ListQueue().size(); ++i) {
            captions.push_back(queue.ListQueue().At(i));
        }
        if (captions != queueCaptionsShown_) {
            ListQueue->clear();
            for (const std::string& caption : captions) {
                ListQueue->addTopLevelItem(new QTreeWidgetItem({ToQt(caption)}));
            }
            queueCaptionsShown_ = std::move(captions);
        }
    }
    ProgressBar1->setMaximum(queue.ProgressBar1().maximum);
    ProgressBar1->setValue(queue.ProgressBar1().position);
}

void MainWindow::SyncServers() {
    const ServerSelection& servers = state_.servers;
    Image1->setPixmap(NetworkLogo(servers.LogoPicture()));
    BtnCMCC->setChecked(servers.LibraryTab().cmccDown);
    BtnCNC->setChecked(!servers.LibraryTab().cmccDown);
    QRadioButton* library[3] = {RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < 3; ++i) {
        if (servers.LibraryTab().library == i + 1) {
            library[i]->setChecked(true);
        }
        SpeedLabels[i]->setText(ToQt(servers.LibrarySpeedCaptions()[static_cast<std::size_t>(i)]));
    }
    if (!softwareTabBuilt_) {
        return;
    }
    BtnCMCCSoft->setChecked(servers.SoftwareTab().cmccDown);
    BtnCNCSoft->setChecked(!servers.SoftwareTab().cmccDown);
    QRadioButton* software[3] = {RadioButton6, RadioButton4, RadioButton5};
    for (int i = 0; i < 3; ++i) {
        if (servers.SoftwareTab().library == i + 1) {
            software[i]->setChecked(true);
        }
        SoftSpeedLabels[i]->setText(
            ToQt(servers.SoftwareSpeedCaptions()[static_cast<std::size_t>(i)]));
    }
}

void MainWindow::SyncServerHealth() {
    const bool cmcc = state_.servers.LibraryTab().cmccDown;
    ShowServerHealth(BtnCMCC, NetworkButtonIndex(true));
    ShowServerHealth(BtnCNC, NetworkButtonIndex(false));
    QRadioButton* library[3] = {RadioButton1, RadioButton2, RadioButton3};
    for (int i = 0; i < 3; ++i) {
        ShowServerHealth(library[i], LibraryChoiceIndex(cmcc, i + 1));
    }
    if (!softwareTabBuilt_) {
        return;
    }
    ShowServerHealth(BtnCMCCSoft, NetworkButtonIndex(true));
    ShowServerHealth(BtnCNCSoft, NetworkButtonIndex(false));
    QRadioButton* software[3] = {RadioButton6, RadioButton4, RadioButton5};
    for (int i = 0; i < 3; ++i) {
        ShowServerHealth(software[i], LibraryChoiceIndex(cmcc, i + 1));
    }
}

void MainWindow::ShowServerHealth(QAbstractButton* choice, std::int32_t index) {
    choice->setToolTip(ToQt(ServerHealthTip(state_.table, state_.serverHealth, index,
                                            std::chrono::system_clock::now())));
    if (failedMark_.isNull()) {
        failedMark_ = QIcon(FailedServerMark());
    }
    choice->setIcon(state_.serverHealth.FailedLast(index) ? failedMark_ : QIcon());
    choice->setIconSize(QSize(8, 8));
}

void MainWindow::ShowSoftCategoryTabs() {
    QStringList captions;
    captions.reserve(static_cast<qsizetype>(state_.categoryBar.SoftCategoryTabs().size()));
    for (const std::string& caption : state_.categoryBar.SoftCategoryTabs()) {
        captions << ToQt(caption);
    }
    tbcSoftCate->SetTabs(captions);
}

void MainWindow::ApplyGridColumns() {
    const int width = state_.frame.GridColumnWidth();
    if (width <= 0) {
        return;
    }
    for (QTableView* grid : {SGMain, SGSelf}) {
        for (int c = 0; c < 4; ++c) {
            grid->setColumnWidth(c, width);
        }
    }
}

void MainWindow::ApplyOuterSize() {
    // The frame's widths are known only once the window manager has framed the window, which
    // may come after the first show; the size is set once, as soon as they are.
    if (outerSizeApplied_ || !windowHandle()) {
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        return;
    }
    outerSizeApplied_ = true;
    const Size client = ClientSizeInsideFrame({kMainWidth, kMainHeight}, frame.left(), frame.top(),
                                              frame.right(), frame.bottom());
    resize(client.width, client.height);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    ApplyOuterSize();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ApplyOuterSize();
    if (!shownOnce_) {
        shownOnce_ = true;
        Handle([this] { state_.FormShow(); });
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Handle([this] { state_.FormResize(frameGeometry().width(), ShownGridWidth()); });
}

int MainWindow::ShownGridWidth() const {
    // A hidden grid keeps the width it had when it was last laid out (or none at all): the
    // columns of both grids come from the one on the screen.
    return (SGSelf->isHidden() ? SGMain : SGSelf)->width();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SGMain->viewport()) {
        return PictureGridEvent(event);
    }
    if (watched == SGSelf->viewport()) {
        return ZoneGridEvent(event);
    }
    if (watched == FileView || watched == saveFolderStrip_) {
        return SaveFolderEvent(watched, event);
    }
    if (event->type() == QEvent::Resize) {
        if (watched == SGMain || watched == SGSelf) {
            Handle([this] { state_.FormResize(frameGeometry().width(), ShownGridWidth()); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::PictureGridEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const int column = SGMain->columnAt(at.x());
            const int row = SGMain->rowAt(at.y());
            if (state_.pictureGrid.SGMainMouseMove(column, row)) {
                SGMain->viewport()->update();
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const int column = SGMain->columnAt(at.x());
            const int row = SGMain->rowAt(at.y());
            using B = PictureGridPanel::MouseButton;
            const B button = mouse->button() == Qt::LeftButton    ? B::Left
                             : mouse->button() == Qt::RightButton ? B::Right
                                                                  : B::Middle;
            Handle([&] { state_.pictureGrid.SGMainMouseUp(button, column, row); });
            SGMain->viewport()->update();
            return true;
        }
        case QEvent::Wheel: {
            // Towards the user: one row down per notch; away: one row up. Touchpads and fine
            // wheels add up to notches, or to rows where they report pixels.
            auto* wheel = static_cast<QWheelEvent*>(event);
            const int steps = WheelRows(mainGridWheel_, *wheel, *SGMain);
            ScrollRows(*SGMain, steps);
            return true;
        }
        default:
            return false;
    }
}

bool MainWindow::ZoneGridEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {  // every press toggles, the second of a double too
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const int column = SGSelf->columnAt(at.x());
            const int row = SGSelf->rowAt(at.y());
            using B = ZonePanel::MouseButton;
            const B button = mouse->button() == Qt::LeftButton    ? B::Left
                             : mouse->button() == Qt::RightButton ? B::Right
                                                                  : B::Middle;
            bool toggled = false;
            Handle([&] { toggled = state_.zone.SGSelfMouseDown(button, column, row); });
            if (toggled) {
                const QModelIndex cell = selfGridModel_->index(row, column);
                SGSelf->setCurrentIndex(cell);
                SGSelf->update(cell);
            }
            return true;
        }
        case QEvent::Wheel: {
            // Towards the user: one row down per notch, the current row following; away: the
            // current row moves up, the view following it.
            auto* wheel = static_cast<QWheelEvent*>(event);
            const int steps = WheelRows(zoneGridWheel_, *wheel, *SGSelf);
            if (steps < 0) {
                ScrollRows(*SGSelf, steps);
            }
            const QModelIndex current = SGSelf->currentIndex();
            const int row = std::clamp((current.isValid() ? current.row() : 0) - steps, 0,
                                       std::max(0, selfGridModel_->rowCount() - 1));
            const QModelIndex next =
                selfGridModel_->index(row, current.isValid() ? current.column() : 0);
            if (steps != 0 && next.isValid()) {
                SGSelf->setCurrentIndex(next);
                if (steps > 0) {
                    SGSelf->scrollTo(next);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    QTableView* grid =
        state_.FormMouseWheelDown() == MainWindowState::WheelTarget::ZoneGrid ? SGSelf : SGMain;
    const int steps = WheelRows(windowWheel_, *event, *grid);
    if (steps < 0) {  // only a turn towards the user scrolls from outside the grids
        ScrollRows(*grid, steps);
    }
    event->ignore();  // the turn is not marked as handled
}

void MainWindow::closeEvent(QCloseEvent* event) {
    state_.Guard().RunClose([this] { state_.FormClose(); });
    event->accept();
}

}  // namespace kestrova
