#include "ui/window/SaveFolderModel.h"

#include <dirent.h>
#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "presentation/SaveFolderPanel.h"
#include "ui/QueuedCall.h"

namespace kestrova {

namespace {

// The one order of the listing and of the view: names shown without regard to case, ties by
// code, then by the names' bytes (two names that are not UTF-8 may look alike).
bool NameLess(const FolderFile& a, const FolderFile& b) {
    const int folded = QString::compare(a.name, b.name, Qt::CaseInsensitive);
    if (folded != 0) {
        return folded < 0;
    }
    if (a.name != b.name) {
        return a.name < b.name;
    }
    return a.nativeName < b.nativeName;
}

// A file of the folder by its name's bytes.
std::string PathIn(const QString& folder, const QByteArray& nativeName) {
    std::string path = QFile::encodeName(folder).toStdString();
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path + nativeName.toStdString();
}

struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

// A folder's device and inode: which folder stands at the path now; nothing when none does.
std::optional<std::pair<quint64, quint64>> FolderIdentity(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino));
}

// The folder that holds the path ("/" for "/").
QString FolderAbove(const QString& path) {
    return QFileInfo(QDir::cleanPath(path)).absolutePath();
}

}  // namespace

void FolderLister::List(const QString& folder, quint64 generation) {
    // Read by the names' bytes: the toolkit's own listing leaves out names that are not UTF-8.
    QVector<FolderFile> files;
    const std::unique_ptr<DIR, CloseFolder> entries(opendir(QFile::encodeName(folder)));
    while (entries) {
        // NOLINTNEXTLINE(concurrency-mt-unsafe): the stream is this listing's own, on one thread
        const dirent* entry = readdir(entries.get());
        if (!entry) {
            break;
        }
        const QByteArray name(entry->d_name);
        struct stat info {};
        if (name.startsWith('.') || fstatat(dirfd(entries.get()), entry->d_name, &info, 0) != 0 ||
            !S_ISREG(info.st_mode)) {
            continue;  // hidden, gone meanwhile, a folder or anything but a file
        }
        const qint64 modifiedMs =
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
        files.push_back({QString::fromUtf8(name), name, static_cast<qint64>(info.st_size),
                         QDateTime::fromMSecsSinceEpoch(modifiedMs)});
    }
    std::sort(files.begin(), files.end(), NameLess);
    emit Listed(folder, generation, std::move(files));
}

SaveFolderModel::SaveFolderModel(QObject* parent)
    : QAbstractTableModel(parent), lister_(new FolderLister) {
    lister_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, lister_, &QObject::deleteLater);
    connect(this, &SaveFolderModel::ListRequested, lister_, &FolderLister::List);
    // The listing goes to the GUI thread as a queued call rather than as the signal's queued
    // argument, whose copy ThreadSanitizer cannot see handed over (see QueuedCall.h).
    connect(
        lister_, &FolderLister::Listed, this,
        [this](const QString& folder, quint64 generation, QVector<FolderFile> files) {
            QueueCall(this, [this, folder, generation, files = std::move(files)]() mutable {
                TakeListing(folder, generation, std::move(files));
            });
        },
        Qt::DirectConnection);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            &SaveFolderModel::WatchedFolderChanged);
    thread_.start();
}

SaveFolderModel::~SaveFolderModel() {
    thread_.quit();
    thread_.wait();
}

void SaveFolderModel::SetFolder(const QString& folder) {
    if (folder == folder_) {
        RequestListing();  // applied as changes: the view keeps its rows and its selection
        return;
    }
    beginResetModel();
    rows_.clear();
    pending_.clear();
    pendingShown_ = 0;
    endResetModel();
    if (!watcher_.directories().isEmpty()) {
        watcher_.removePaths(watcher_.directories());
    }
    folder_ = folder;
    ++generation_;
    listing_ = false;
    listAgain_ = false;
    listed_ = false;
    // Followed before it is listed, so that no change between the two goes unseen.
    (void)FollowFolder();
    RequestListing();
}

void SaveFolderModel::RequestListing() {
    if (listing_ || (!listed_ && !pending_.isEmpty())) {
        listAgain_ = true;  // once the listing on its way has been shown
        return;
    }
    listing_ = true;
    emit ListRequested(folder_, generation_);
}

void SaveFolderModel::TakeListing(const QString& folder, quint64 generation,
                                  QVector<FolderFile> files) {
    if (generation != generation_ || folder != folder_) {
        return;  // a folder shown before
    }
    listing_ = false;
    // A folder that changed since it was last followed (made, removed, moved, replaced) is
    // followed as it is now and listed once more.
    if (!FollowFolder()) {
        listAgain_ = true;
    }
    if (!listed_) {
        pending_ = std::move(files);
        pendingShown_ = 0;
        ShowNextRun();
        return;
    }
    ApplyChanges(files);
    if (listAgain_) {
        listAgain_ = false;
        RequestListing();
    }
}

bool SaveFolderModel::FollowFolder() {
    const auto identity = FolderIdentity(folder_);
    QStringList wanted;
    if (identity) {
        wanted << QDir::cleanPath(folder_) << FolderAbove(folder_);
    } else {
        QString above = FolderAbove(folder_);
        while (!QFileInfo(above).isDir() && above != FolderAbove(above)) {
            above = FolderAbove(above);
        }
        wanted << above;
    }
    wanted.removeDuplicates();
    const bool same = identity == followed_;
    followed_ = identity;
    // Watches that stay are kept, so no change slips through between two listings; but when
    // another folder stands at the path, a watch that stayed on the one moved away would follow
    // it there: then every watch goes and is made anew.
    QStringList unwanted;
    for (const QString& path : watcher_.directories()) {
        if (!same || !wanted.contains(path)) {
            unwanted << path;
        }
    }
    if (!unwanted.isEmpty()) {
        watcher_.removePaths(unwanted);
    }
    QStringList missing;
    for (const QString& path : wanted) {
        if (!watcher_.directories().contains(path)) {
            missing << path;
        }
    }
    if (!missing.isEmpty()) {
        watcher_.addPaths(missing);
    }
    return same;
}

void SaveFolderModel::WatchedFolderChanged(const QString& path) {
    if (QDir::cleanPath(path) == QDir::cleanPath(folder_) || FolderIdentity(folder_) != followed_) {
        RequestListing();
    }
    // Otherwise something else changed in a folder above: nothing of ours.
}

void SaveFolderModel::ShowNextRun() {
    const int count =
        static_cast<int>(std::min<qsizetype>(kRowsPerRun, pending_.size() - pendingShown_));
    if (count > 0) {
        const int first = static_cast<int>(rows_.size());
        beginInsertRows({}, first, first + count - 1);
        rows_.append(pending_.mid(pendingShown_, count));
        endInsertRows();
        pendingShown_ += count;
    }
    if (pendingShown_ < pending_.size()) {
        // The next run after the window has had its turn to repaint.
        const quint64 generation = generation_;
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == generation_) {
                ShowNextRun();
            }
        });
        return;
    }
    pending_.clear();
    pendingShown_ = 0;
    listed_ = true;
    if (listAgain_) {
        listAgain_ = false;
        RequestListing();
    }
}

void SaveFolderModel::ApplyChanges(const QVector<FolderFile>& files) {
    // Both lists are in the same order: one walk finds what left, what came and what changed,
    // each at its place among the rows shown now.
    struct Edit {
        enum Kind { Remove, Insert, Update } kind;
        int row;   // among the rows shown now
        int file;  // in the new listing
    };
    QVector<Edit> edits;
    for (int i = 0, j = 0; i < rows_.size() || j < files.size();) {
        if (j == files.size() || (i < rows_.size() && NameLess(rows_[i], files[j]))) {
            edits.push_back({Edit::Remove, i++, -1});
        } else if (i == rows_.size() || NameLess(files[j], rows_[i])) {
            edits.push_back({Edit::Insert, i, j++});
        } else {
            if (rows_[i].size != files[j].size || rows_[i].modified != files[j].modified) {
                edits.push_back({Edit::Update, i, j});
            }
            ++i;
            ++j;
        }
    }
    const auto moved = std::count_if(edits.begin(), edits.end(),
                                     [](const Edit& e) { return e.kind != Edit::Update; });
    if (moved > kRowsPerRun) {
        beginResetModel();
        rows_ = files;
        endResetModel();
        return;
    }
    int shift = 0;  // rows inserted less rows removed so far
    for (const Edit& edit : edits) {
        const int row = edit.row + shift;
        switch (edit.kind) {
            case Edit::Remove:
                beginRemoveRows({}, row, row);
                rows_.remove(row);
                endRemoveRows();
                --shift;
                break;
            case Edit::Insert:
                beginInsertRows({}, row, row);
                rows_.insert(row, files[edit.file]);
                endInsertRows();
                ++shift;
                break;
            case Edit::Update:
                rows_[row] = files[edit.file];
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                break;
        }
    }
}

std::string SaveFolderModel::FilePath(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    return PathIn(folder_, rows_[index.row()].nativeName);
}

int SaveFolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SaveFolderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant SaveFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    const FolderFile& file = rows_[index.row()];
    if (role == Qt::TextAlignmentRole && index.column() == 1) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    switch (index.column()) {
        case 0:
            return file.name;
        case 1:
            return QLocale().formattedDataSize(file.size);
        case 2: {
            const qsizetype dot = file.name.lastIndexOf(QLatin1Char('.'));
            return dot > 0 ? file.name.mid(dot + 1).toUpper() : QString();
        }
        case 3:
            return file.modified.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        default:
            return {};
    }
}

QVariant SaveFolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const QString kHeaders[] = {QStringLiteral(u"名称"), QStringLiteral(u"大小"),
                                       QStringLiteral(u"类型"), QStringLiteral(u"修改日期")};
    return section >= 0 && section < 4 ? kHeaders[section] : QVariant();
}

Qt::ItemFlags SaveFolderModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool SaveFolderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 ||
        index.row() >= rows_.size()) {
        return false;
    }
    const QString newName = value.toString();
    FolderFile file = rows_[index.row()];
    if (newName == file.name) {
        return true;
    }
    if (!SaveFolderPanel::FileViewRenameAllowed(newName.toStdString())) {
        return false;
    }
    const std::filesystem::path from = PathIn(folder_, file.nativeName);
    const std::filesystem::path to = PathIn(folder_, newName.toUtf8());
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error)) ||
        (std::filesystem::rename(from, to, error), error)) {
        return false;  // never over another file
    }
    beginRemoveRows({}, index.row(), index.row());
    rows_.remove(index.row());
    endRemoveRows();
    file.name = newName;
    file.nativeName = newName.toUtf8();
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), file, NameLess);
    const int row = static_cast<int>(at - rows_.begin());
    beginInsertRows({}, row, row);
    rows_.insert(row, file);
    endInsertRows();
    return true;
}

}  // namespace kestrova
