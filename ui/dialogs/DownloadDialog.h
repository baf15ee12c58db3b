#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "downloads/DownloadDialogState.h"
#include "presentation/EventGuard.h"
#include "presentation/Ports.h"
#include "ui/ports/NonFreezingTransport.h"

namespace kestrova {

// The download dialog "图片下载": open the picture from the cache folder, save it into the
// save folder, or cancel. Its rules live in DownloadDialogState; this window shows them.
class DownloadDialog : public QDialog {
  public:
    // The dialog downloads through the window's transport, which lets the dialog's own input
    // act during its download.
    DownloadDialog(QWidget* owner, NonFreezingTransport& transport, DownloadDialogPorts ports,
                   EventGuard& guard);

    void PrepareDownload(const DownloadDialogRequest& request);

    // Shows the dialog and returns once it has closed, as a modal dialog's exec() does, but
    // without the window system's modality: a window that a modal one blocks is not even told
    // of its close request, and a close of the main window must end the program while the
    // dialog downloads as during any other transfer. The input of the windows that stood when
    // the dialog was shown is dropped instead (their close requests too, unless a transfer's
    // wait takes them first); windows opened later, such as the replace question, are not
    // touched.
    void RunModally();

    // Cancel, the close button and Escape: a running download stops at once.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* nameLabel_;
    QLabel* timeLabel_;
    QProgressBar* progressBar_;
    QPushButton* openButton_;
    QPushButton* saveButton_;
    QPushButton* cancelButton_;
    void Act(const std::function<void()>& action);
    void Sync();

    NonFreezingTransport& transport_;
    DownloadDialogState state_;
    EventGuard& guard_;
};

// The download dialog as the main window's port: made for each picture, shown modally,
// destroyed once closed.
class QtDownloadDialog : public DownloadDialogPort {
  public:
    QtDownloadDialog(QWidget& owner, EventGuard& guard, NonFreezingTransport& transport,
                     MessagePort& messages, FileOpenPort& opener)
        : owner_(owner),
          guard_(guard),
          transport_(transport),
          messages_(messages),
          opener_(opener) {}
    void ShowDownloadDialog(const DownloadDialogRequest& request) override;

  private:
    QWidget& owner_;
    EventGuard& guard_;
    NonFreezingTransport& transport_;
    MessagePort& messages_;
    FileOpenPort& opener_;
};

}  // namespace kestrova
