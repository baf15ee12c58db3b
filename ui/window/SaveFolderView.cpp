#include "ui/window/SaveFolderView.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/Texts.h"
#include "platform/GbkCodec.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/window/SaveFolderModel.h"
#include "ui/window/WindowWidgets.h"

namespace kestrova {

SaveFolderView::SaveFolderView(QWidget* strip, MainWindowState& state, HandleEvent handle)
    : QObject(strip), state_(state), handle_(std::move(handle)) {
    label_ = Named(new QLabel(ToQt(texts::kSaveToLabel), strip), "saveToLabel");
    label_->move(231, 13);
    label_->adjustSize();
    path_ = Named(new QLineEdit(strip), "saveFolderEdit");
    path_->setReadOnly(true);
    path_->setGeometry(285, 9, 100, 21);
    browseButton_ =
        Named(MakeFlatButton(strip, texts::kBrowse, {394, 8, 52, 22}, false), "browseButton");
    connect(browseButton_, &QPushButton::clicked, this,
            [this] { handle_([this] { state_.Session().SpeedButton5Click(); }); });
}

void SaveFolderView::AddFileList(QFrame* column) {
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    chooseStrip_ = new QWidget(column);
    chooseStrip_->setFixedHeight(41);
    // Wider than its column, centred across it: placed by hand as the strip resizes.
    chooseButton_ =
        Named(new QPushButton(ToQt(texts::kChooseSaveFolder), chooseStrip_), "saveFolderButton");
    chooseButton_->setFlat(true);
    chooseButton_->resize(265, 27);
    chooseStrip_->installEventFilter(this);
    layout->addWidget(chooseStrip_);

    filesModel_ = new SaveFolderModel(this);
    files_ = Named(new QTreeView(column), "saveFolderFiles");
    files_->setModel(filesModel_);
    files_->setRootIsDecorated(false);
    files_->setItemsExpandable(false);
    files_->setUniformRowHeights(true);
    files_->setSelectionMode(QAbstractItemView::SingleSelection);
    files_->setSelectionBehavior(QAbstractItemView::SelectRows);
    files_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    files_->setFont(SongtiFont(12));
    // Any file may lie in the folder, named in any script.
    // The names of a run of rows are looked at together: one font lookup for the run, not one
    // for each of a listing's thousands of files.
    const auto checkNames = [this](int first, int last) {
        QString names;
        for (int row = first; row <= last; ++row) {
            names += filesModel_->index(row, 0).data().toString();
        }
        FillInWhenMissing(*files_, names);
    };
    connect(filesModel_, &QAbstractItemModel::rowsInserted, this,
            [checkNames](const QModelIndex&, int first, int last) { checkNames(first, last); });
    connect(filesModel_, &QAbstractItemModel::dataChanged, this,
            [checkNames](const QModelIndex& from, const QModelIndex& to) {
                checkNames(from.row(), to.row());
            });
    connect(filesModel_, &QAbstractItemModel::modelReset, this,
            [this, checkNames] { checkNames(0, filesModel_->rowCount() - 1); });
    // The selection stays as visible when the view loses the focus.
    QPalette palette = files_->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    files_->setPalette(palette);
    files_->installEventFilter(this);
    layout->addWidget(files_, 1);

    connect(chooseButton_, &QPushButton::clicked, this,
            [this] { handle_([this] { state_.Session().SpeedButton5Click(); }); });
    connect(files_, &QAbstractItemView::doubleClicked, this, [this] {
        const std::optional<std::string> file = SelectedFile();
        handle_([this, &file] { state_.SaveFolder().FileViewDblClick(file); });
    });
    sessionDrawn_.Forget();  // the new list shows the folder from the start
}

void SaveFolderView::Sync() {
    if (!sessionDrawn_.Moved(state_.Session().Changes())) {
        return;
    }
    path_->setText(ToQt(state_.Session().EdtSavePath()));
    const QString folder = QString::fromStdString(GbkPathToNative(state_.Session().EdtSavePath()));
    if (filesModel_ && !folder.isEmpty()) {
        // Listed on a thread of its own, shown in runs and followed from then on.
        filesModel_->SetFolder(folder);
    }
}

std::optional<std::string> SaveFolderView::SelectedFile() const {
    const QModelIndexList rows = files_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return filesModel_->FilePath(rows.first());  // the file's own bytes, UTF-8 or not
}

bool SaveFolderView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chooseStrip_ && event->type() == QEvent::Resize) {
        chooseButton_->move((chooseStrip_->width() - chooseButton_->width()) / 2, 7);
    }
    if (watched == files_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            const std::optional<std::string> file = SelectedFile();
            handle_([this, &file] {
                state_.SaveFolder().FileViewKeyDown(SaveFolderPanel::kDeleteKey, file);
            });
        }
    }
    return false;  // the key goes on to the view in every case
}

}  // namespace kestrova
