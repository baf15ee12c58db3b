#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kestrova {

class SaveFolderModel;

// The save folder: on the picture tab its path beside "浏览" at the category bar's right end;
// once the software tab is made, "选择保存目录" over the folder's files, which open on a double
// click and go to the bin on Delete.
class SaveFolderView : public QObject {
  public:
    // The picture tab's line, placed by its coordinates in the strip it shares with the search.
    SaveFolderView(QWidget* strip, MainWindowState& state, HandleEvent handle);

    // The software tab's column: the button and the folder's files.
    void AddFileList(QFrame* column);
    void Sync();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::optional<std::string> SelectedFile() const;

    MainWindowState& state_;
    HandleEvent handle_;
    QLabel* label_;
    QLineEdit* path_;
    QPushButton* browseButton_;
    QWidget* chooseStrip_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QTreeView* files_ = nullptr;
    SaveFolderModel* filesModel_ = nullptr;
    DrawnChanges sessionDrawn_;
};

}  // namespace kestrova
