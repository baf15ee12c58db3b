#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVector>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kestrova {

// One file of the save folder as the view shows it.
struct FolderFile {
    QString name;           // as shown: UTF-8 decoded, a byte that is none shown as U+FFFD
    QByteArray nativeName;  // as the file system names it
    qint64 size = 0;
    QDateTime modified;
};

// Lists a folder's own regular files (and links to them), not hidden ones (the downloads'
// temporaries are hidden), sorted by name, on a thread of its own. Every name is listed,
// whether or not it is UTF-8.
class FolderLister : public QObject {
    Q_OBJECT

  public:
    Q_SLOT void List(const QString& folder, quint64 generation);
    Q_SIGNAL void Listed(const QString& folder, quint64 generation, QVector<FolderFile> files);
};

// The save folder's files for the software tab's file view: name, size, type and time of each
// regular file of the folder, sorted by name. The folder is listed on a thread of its own and
// the rows arrive in small runs, so a folder of tens of thousands of files never holds the
// window; afterwards the folder is followed, so a finished download appears and a deleted file
// disappears by themselves. The folder itself is followed too, through the folder above it:
// removed or moved away it shows no rows, and made again or moved back it is listed and
// followed again. A name typed in place is taken only as a plain name in the folder, and never
// over another file.
class SaveFolderModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit SaveFolderModel(QObject* parent = nullptr);
    ~SaveFolderModel() override;
    Q_DISABLE_COPY_MOVE(SaveFolderModel)

    static constexpr int kRowsPerRun = 500;

    // Shows the folder (a native path); the same folder again is listed again (what its
    // following cannot see, such as a file grown in place, shows then).
    void SetFolder(const QString& folder);
    const QString& Folder() const { return folder_; }
    // The row's file as the file system names it (bytes, not necessarily UTF-8); empty for
    // no row.
    std::string FilePath(const QModelIndex& index) const;
    // The listing asked for last has been shown completely.
    bool Listed() const { return listed_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    Q_SIGNAL void ListRequested(const QString& folder, quint64 generation);

  private:
    void RequestListing();
    void TakeListing(const QString& folder, quint64 generation, QVector<FolderFile> files);
    void ShowNextRun();
    void ApplyChanges(const QVector<FolderFile>& files);
    // Watches the folder and the one above it, or, while the folder is missing, the nearest
    // folder above it that exists. False when the folder is no longer the one last listed.
    bool FollowFolder();
    void WatchedFolderChanged(const QString& path);

    QString folder_;
    QVector<FolderFile> rows_;
    QVector<FolderFile> pending_;  // the first listing, shown a run at a time
    int pendingShown_ = 0;
    quint64 generation_ = 0;
    bool listing_ = false;    // a listing is on its way
    bool listAgain_ = false;  // the folder changed while it was
    bool listed_ = false;
    QThread thread_;
    FolderLister* lister_;
    QFileSystemWatcher watcher_;
    // The folder as last followed: its device and inode, or nothing while it is missing.
    std::optional<std::pair<quint64, quint64>> followed_;
};

}  // namespace kestrova
