#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "downloads/DownloadDialogState.h"
#include "presentation/EventGuard.h"
#include "presentation/Ports.h"

namespace kestrova {

// The download dialog "图片下载": open the picture from the cache folder, save it into the
// save folder, or cancel. Its rules live in DownloadDialogState; this window shows them.
class TfrmDownload : public QDialog {
  public:
    TfrmDownload(QWidget* owner, DownloadDialogPorts ports, EventGuard& guard);

    void PrepareDownload(const DownloadDialogRequest& request);

    QLabel* LblName;
    QLabel* LblTime;
    QProgressBar* ProgressBar1;
    QPushButton* BtnOpen;
    QPushButton* BtnSave;
    QPushButton* BtnCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Act(const std::function<void()>& action);
    void Sync();

    DownloadDialogState state_;
    EventGuard& guard_;
};

// The download dialog as the main window's port: made for each picture, shown modally,
// destroyed once closed.
class QtDownloadDialog : public DownloadDialogPort {
  public:
    QtDownloadDialog(HttpTransport& transport, MessagePort& messages, FileOpenPort& opener)
        : transport_(transport), messages_(messages), opener_(opener) {}
    void SetOwner(QWidget* owner, EventGuard* guard) {
        owner_ = owner;
        guard_ = guard;
    }
    void ShowDownloadDialog(const DownloadDialogRequest& request) override;

  private:
    HttpTransport& transport_;
    MessagePort& messages_;
    FileOpenPort& opener_;
    QWidget* owner_ = nullptr;
    EventGuard* guard_ = nullptr;
};

}  // namespace kestrova
