#pragma once

#include <QFileSystemModel>

#include "presentation/SaveFolderPanel.h"

namespace kestrova {

// The file system model behind the save folder's view: it lists the folder on a thread of its
// own and follows it, and takes a name typed in place only as a plain name in the folder.
class SaveFolderModel : public QFileSystemModel {
  public:
    using QFileSystemModel::QFileSystemModel;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
};

}  // namespace kestrova
