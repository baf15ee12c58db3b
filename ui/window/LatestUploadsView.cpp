/*
 * Builds the fixed-width column for the latest uploads: a silver frame holding a blue heading
 * panel and a tree view over the state's top list. Clicks on a row go through handle_ to the
 * state's TopListClick, so the state is changed from the window's event handling. Sync only
 * refreshes the heading text; the list follows its model.
 */
#include "ui/window/LatestUploadsView.h"

#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/PressedRowClicks.h"
#include "ui/window/RowListModel.h"
#include "ui/window/ScrollAnchor.h"
#include "ui/window/WindowWidgets.h"

namespace kestrova {

LatestUploadsView::LatestUploadsView(QWidget* parent, MainWindowState& state, HandleEvent handle)
    : QObject(parent),
      state_(state),
      handle_(std::move(handle)),
      column_(Named(MakePanel(parent, 0, &kSilver), "latestUploadsPanel")) {
    column_->setFixedWidth(241);
    auto* layout = new QVBoxLayout(column_);
    // Four pixels of margin let the silver panel show as a frame around the heading and list.
    layout->setContentsMargins(4, 4, 4, 4);  // the silver frame around the list
    layout->setSpacing(0);
    QFrame* headingPanel = MakePanel(column_, 41, &kPagerBlue);
    auto* headingLayout = new QVBoxLayout(headingPanel);
    heading_ = Named(new QLabel(headingPanel), "latestUploadsHeading");
    heading_->setFont(SongtiFont(16, true));
    heading_->setAlignment(Qt::AlignCenter);
    QPalette palette = heading_->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    heading_->setPalette(palette);
    headingLayout->addWidget(heading_);
    layout->addWidget(headingPanel);

    list_ = Named(new QTreeView(column_), "latestUploadsList");
    list_->setFrameShape(QFrame::NoFrame);
    list_->setRootIsDecorated(false);
    list_->setHeaderHidden(true);
    list_->setUniformRowHeights(true);
    list_->setFont(SongtiFont(12));
    // The model reads the state's top list in place; it is owned by this view, not the tree.
    model_ = new RowListModel(state_.LatestUploads().TopList(), {}, this);
    list_->setModel(model_);
    new ScrollAnchor(list_);
    list_->setColumnWidth(0, 223);
    list_->setColumnWidth(1, 96);
    list_->setColumnWidth(2, 96);
    // The fourth column is hidden, so only three are shown.
    list_->setColumnHidden(3, true);
    // The list takes all the height below the heading.
    layout->addWidget(list_, 1);
    new PressedRowClicks(list_, [this](std::optional<std::size_t> row) {
        // The row is optional: a press that falls on no row is passed on as empty.
        handle_([this, row] { state_.LatestUploads().TopListClick(row); });
    });
}

void LatestUploadsView::Sync() {
    // frameDrawn_ remembers the frame's changes when the heading was last set, so the text is set
    // again only when they have moved.
    if (frameDrawn_.Moved(state_.Frame().Changes())) {
        heading_->setText(ToQt(state_.Frame().LblNewsCaption()));
    }
}

}  // namespace kestrova
