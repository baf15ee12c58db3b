#include "ui/window/MainWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "core/Texts.h"
#include "presentation/WindowLayout.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/CategoryBarView.h"
#include "ui/window/LatestUploadsView.h"
#include "ui/window/OptionChecksView.h"
#include "ui/window/PictureGridView.h"
#include "ui/window/SaveFolderView.h"
#include "ui/window/SearchView.h"
#include "ui/window/ServerBarView.h"
#include "ui/window/SoftwareTab.h"
#include "ui/window/StatusBarView.h"
#include "ui/window/TopLevelWindow.h"
#include "ui/window/WebTabsView.h"
#include "ui/window/WindowWidgets.h"
#include "ui/window/ZoneGridView.h"

namespace kestrova {

MainWindow::MainWindow(TopLevelWindow& window, MainWindowState& state)
    : QWidget(&window),
      window_(window),
      state_(state),
      handle_([this](const std::function<void()>& handler) { Handle(handler); }) {
    // Set on the top-level window, so that the status bar beside this widget takes it too.
    window_.setFont(SansFont(12));

    pageTabs_ = Named(new QTabWidget(this), "pageTabs");
    pageTabs_->setFont(SongtiFont(13));
    QWidget* libraryPage = BuildLibraryTab();
    softwarePage_ = Named(NewTabSheet(), "softwareTab");  // filled by EnsureSoftwareTab()
    pageTabs_->addTab(libraryPage, ToQt(texts::kTabLibrary));
    pageTabs_->addTab(softwarePage_, ToQt(texts::kTabSoftware));
    webTabs_ = new WebTabsView(
        pageTabs_, [this] { return NewTabSheet(); }, latestUploads_->Widget(), state_);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(pageTabs_);
    window_.setCentralWidget(this);
    connect(pageTabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == WindowFramePanel::SoftwareTab) {
            EnsureSoftwareTab();
        }
        Handle([this, index] { state_.PageControl1Change(index); });
    });

    optionChecks_ = new OptionChecksView(this, state_, handle_);
    statusBar_ = std::make_unique<StatusBarView>(&window_, state_);
    window_.setStatusBar(statusBar_->Widget());
    window_.installEventFilter(this);
}

MainWindow::~MainWindow() = default;

// A tab's page is made inside the window from the start, so that its widgets take the window's
// fonts as they are made: made apart, each would first measure its text in the application's
// default font, loading that font and its fallbacks for nothing. Adding the tab moves it.
QWidget* MainWindow::NewTabSheet() {
    return new QWidget(pageTabs_);
}

QWidget* MainWindow::BuildLibraryTab() {
    QWidget* tab = Named(NewTabSheet(), "libraryTab");
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QColor blue(0, 0, 255), red(255, 0, 0), yellow(255, 255, 0);

    // The server's two rows: the networks, the refresh and the design tip over the logo, the
    // speed test, the libraries and the notice.
    QFrame* networkRow = Named(MakePanel(tab, 49, nullptr), "serverPanel");
    QFrame* choiceRow = Named(MakePanel(tab, 61, &kPanelBlue), "libraryPanel");
    serverBar_ =
        new ServerBarView(ServerBarView::Tab::Library, networkRow, choiceRow, state_, handle_);
    auto* refresh = Named(MakeFlatButton(networkRow, texts::kRefresh, {236, 12, 90, 25}, false),
                          "refreshButton");
    connect(refresh, &QPushButton::clicked, this,
            [this] { Handle([this] { state_.BtnRefreshClick(); }); });
    Named(MakeLabel(networkRow, texts::kTipHeading, {448, 16, 80, 17}, SansFont(15, true), blue),
          "tipHeading");
    tip_ = Named(MakeBoxLabel(networkRow, texts::kTipDesign, {528, 8, 382, 30}, SansFont(13), red),
                 "tipLabel");
    Named(
        MakeLabel(choiceRow, texts::kNoticeHeading, {448, 24, 80, 17}, SansFont(15, true), yellow),
        "noticeHeading");
    notice_ = Named(
        MakeBoxLabel(choiceRow, texts::kNoticeDesign, {528, 8, 382, 41}, SansFont(13), yellow),
        "noticeLabel");
    column->addWidget(networkRow);
    column->addWidget(choiceRow);

    // The category buttons are placed by their own coordinates inside the bar: their host
    // starts at the bar's corner. The search and the save folder stand on a strip of their own
    // at the bar's right end, also placed by their coordinates.
    QFrame* bar = Named(MakePanel(tab, 41, &kCategoryBarBlue), "categoryBarPanel");
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->setSpacing(0);
    auto* categoryHost = Named(new QWidget(bar), "categoryBar");
    barRow->addWidget(categoryHost, 1);
    auto* searchAndSave = Named(new QWidget(bar), "searchAndSavePanel");
    searchAndSave->setFixedSize(452, 41);
    barRow->addWidget(searchAndSave);
    search_ = new SearchView(searchAndSave, state_, handle_);
    saveFolder_ = new SaveFolderView(searchAndSave, state_, handle_);
    column->addWidget(bar);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(0);
    latestUploads_ = new LatestUploadsView(tab, state_, handle_);
    lower->addWidget(latestUploads_->Widget());
    QFrame* gridsPanel = Named(MakePanel(tab, 0, nullptr), "gridsPanel");
    auto* grids = new QVBoxLayout(gridsPanel);
    grids->setContentsMargins(0, 0, 0, 0);
    grids->setSpacing(0);
    QFrame* pagerHost = Named(MakePanel(gridsPanel, 41, &kPagerBlue), "pager");
    grids->addWidget(pagerHost);
    pictureGrid_ = new PictureGridView(gridsPanel, state_, handle_, [this] { GridResized(); });
    zoneGrid_ =
        new ZoneGridView(gridsPanel, *pictureGrid_, state_, handle_, [this] { GridResized(); });
    grids->addWidget(pictureGrid_->Widget(), 1);
    grids->addWidget(zoneGrid_->Widget(), 1);
    lower->addWidget(gridsPanel, 1);
    column->addLayout(lower, 1);

    categoryBar_ = new CategoryBarView(categoryHost, pagerHost, state_, handle_);
    return tab;
}

void MainWindow::EnsureSoftwareTab() {
    if (softwareTab_) {
        return;
    }
    softwareTab_ = new SoftwareTab(softwarePage_, *search_, *saveFolder_, state_, handle_);
    SyncFromState();
}

const std::array<QWidget*, 7>& MainWindow::BrowserHosts() const {
    return webTabs_->BrowserHosts();
}

void MainWindow::Handle(const std::function<void()>& handler) {
    state_.Guard().Run(handler);
    SyncFromState();
}

void MainWindow::SyncFromState() {
    if (frameDrawn_.Moved(state_.Frame().Changes())) {
        SyncFrame();
    }
    optionChecks_->Sync();
    zoneGrid_->Sync();
    serverBar_->Sync();
    saveFolder_->Sync();
    categoryBar_->Sync();
    latestUploads_->Sync();
    if (softwareTab_) {
        softwareTab_->Sync();
    }
    statusBar_->Sync();
    search_->Sync();
    webTabs_->Sync();
}

void MainWindow::SyncFrame() {
    const WindowFramePanel& frame = state_.Frame();
    window_.setWindowTitle(ToQt(frame.Caption()));
    tip_->setText(ToQt(frame.Label3Caption()));
    notice_->setText(ToQt(frame.Label8Caption()));
    {
        const QSignalBlocker quiet(pageTabs_);  // the handler already knows
        pageTabs_->setCurrentIndex(frame.ActiveTab());
    }
    ApplyGridColumns();
}

void MainWindow::ApplyGridColumns() {
    const int width = state_.Frame().GridColumnWidth();
    if (width <= 0) {
        return;
    }
    pictureGrid_->SetColumnWidth(width);
    zoneGrid_->SetColumnWidth(width);
}

int MainWindow::ShownGridWidth() const {
    // A hidden grid keeps the width it had when it was last laid out (or none at all): the
    // columns of both grids come from the one on the screen.
    return zoneGrid_->Shown() ? zoneGrid_->Width() : pictureGrid_->Width();
}

void MainWindow::GridResized() {
    Handle([this] { state_.FormResize(window_.frameGeometry().width(), ShownGridWidth()); });
}

void MainWindow::ApplyOuterSize() {
    // The frame's widths are known only once the window manager has framed the window, which
    // may come after the first show; the size is set once, as soon as they are.
    if (outerSizeApplied_ || !window_.windowHandle()) {
        return;
    }
    const QMargins frame = window_.windowHandle()->frameMargins();
    if (frame.isNull()) {
        return;
    }
    outerSizeApplied_ = true;
    const Size client = ClientSizeInsideFrame({kMainWidth, kMainHeight}, frame.left(), frame.top(),
                                              frame.right(), frame.bottom());
    window_.resize(client.width, client.height);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        switch (event->type()) {
            case QEvent::Show:
                WindowShown();
                break;
            case QEvent::Move:
                ApplyOuterSize();
                break;
            case QEvent::Resize:
                WindowResized();
                break;
            case QEvent::Wheel:
                WheelTurned(*static_cast<QWheelEvent*>(event));
                break;
            case QEvent::Close:
                WindowClosing();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::WindowShown() {
    ApplyOuterSize();
    if (!shownOnce_) {
        shownOnce_ = true;
        Handle([this] { state_.FormShow(); });
    }
}

void MainWindow::WindowResized() {
    Handle([this] { state_.FormResize(window_.frameGeometry().width(), ShownGridWidth()); });
}

// A turn that no widget under the pointer took (one outside the grids) reaches the top-level
// window.
void MainWindow::WheelTurned(QWheelEvent& event) {
    if (state_.FormMouseWheelDown() == MainWindowState::WheelTarget::ZoneGrid) {
        zoneGrid_->ScrollFromOutside(windowWheel_, event);
    } else {
        pictureGrid_->ScrollFromOutside(windowWheel_, event);
    }
    event.ignore();  // the turn is not marked as handled
}

// The window closes whatever the handler does: the top-level window accepts its close.
void MainWindow::WindowClosing() {
    state_.Guard().RunClose([this] { state_.FormClose(); });
}

}  // namespace kestrova
