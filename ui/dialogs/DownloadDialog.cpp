/*
 * Puts DownloadDialogState's rules into a fixed-size Qt dialog. Each button runs its state action
 * under the EventGuard, copies the state's label texts and button flags back into the widgets,
 * then closes the dialog. Progress reported on the transfer's thread is queued onto the GUI
 * thread. RunModally shows the dialog without window-system modality and spins its own event loop.
 * Meanwhile OtherWindowsInputDrop swallows input to the windows that already existed, so a
 * transfer's wait can still see close requests. QtDownloadDialog makes a new dialog on the stack
 * for each request.
 */
#include "ui/dialogs/DownloadDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QStyle>
#include <QWindow>
#include <vector>

#include "core/Texts.h"
#include "platform/ShellFolders.h"
#include "ui/Fonts.h"
#include "ui/GbkText.h"
#include "ui/QueuedCall.h"
#include "ui/ports/WindowWait.h"

namespace kestrova {

namespace {

// Drops the input and the close requests of the windows that stood when it was made, but the
// dialog's: what a modal dialog's window-system modality does, without hiding close requests
// from a transfer's wait, whose filter, installed later, sees them first.
class OtherWindowsInputDrop : public QObject {
  public:
    explicit OtherWindowsInputDrop(const QWidget& dialog) {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window != dialog.windowHandle()) {
                blocked_.push_back(window);
            }
        }
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~OtherWindowsInputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }
    OtherWindowsInputDrop(const OtherWindowsInputDrop&) = delete;
    OtherWindowsInputDrop& operator=(const OtherWindowsInputDrop&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only spontaneous events on QWindow objects are considered, meaning those that come from
        // the window system; posted events and events on widgets pass through untouched.
        if (!watched->isWindowType() || !event->spontaneous() ||
            (!IsUserInput(event->type()) && event->type() != QEvent::Close)) {
            return false;
        }
        for (const QPointer<QWindow>& window : blocked_) {
            // A QPointer turns null once its window is destroyed, so a window closed meanwhile
            // never matches.
            if (window == watched) {
                event->ignore();  // a close request leaves the window open
                return true;
            }
        }
        return false;
    }

  private:
    std::vector<QPointer<QWindow>> blocked_;
};

}  // namespace

DownloadDialog::DownloadDialog(QWidget* owner, NonFreezingTransport& transport,
                               DownloadDialogPorts ports, EventGuard& guard)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      transport_(transport),
      state_([&] {
          // The transfer reports progress on its own thread; the bar is set on the GUI thread.
          QPointer<DownloadDialog> self(this);
          // The callback captures a QPointer rather than this, so a report queued after the dialog
          // has been destroyed does nothing.
          ports.progress = [self](const ProgressBarLook& look) {
              QueueCall(qApp, [self, look] {
                  if (self) {
                      self->progressBar_->setMaximum(look.maximum);
                      self->progressBar_->setValue(look.position);
                  }
              });
          };
          return ports;
      }()),
      guard_(guard) {
    setWindowTitle(ToQt(texts::kDownloadCaption));
    setFixedSize(383, 161);
    setFont(SongtiFont(12));

    auto* question = new QLabel(ToQt(texts::kDownloadQuestion), this);
    question->setFont(SongtiFont(12, true));
    question->move(16, 14);
    auto* picture = new QLabel(this);
    picture->setGeometry(16, 46, 30, 27);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(27, 27));
    (new QLabel(ToQt(texts::kNameLabel), this))->move(73, 41);
    nameLabel_ = new QLabel(this);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setGeometry(107, 40, 270, 16);
    (new QLabel(ToQt(texts::kTimeLabel), this))->move(73, 62);
    timeLabel_ = new QLabel(this);
    timeLabel_->setObjectName(QStringLiteral("timeLabel"));
    timeLabel_->setGeometry(108, 62, 270, 16);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setGeometry(32, 94, 321, 11);
    progressBar_->setTextVisible(false);
    progressBar_->setValue(0);
    openButton_ = new QPushButton(ToQt(texts::kOpenButton), this);
    openButton_->setObjectName(QStringLiteral("openButton"));
    openButton_->setGeometry(65, 126, 73, 25);
    saveButton_ = new QPushButton(ToQt(texts::kSaveButton), this);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveButton_->setGeometry(152, 126, 75, 25);
    cancelButton_ = new QPushButton(ToQt(texts::kCancelButton), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(240, 126, 75, 25);

    // Open hands the shell's Cache folder path to the state; every button goes through Act, so
    // each one ends by closing the dialog.
    connect(openButton_, &QPushButton::clicked, this,
            [this] { Act([this] { state_.BtnOpenClick(ShellFolderPath("Cache")); }); });
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { Act([this] { state_.BtnSaveClick(); }); });
    connect(cancelButton_, &QPushButton::clicked, this,
            [this] { Act([this] { state_.BtnCancelClick(); }); });
    // With no owner, the dialog keeps the position Qt gives it.
    if (owner) {
        move(owner->geometry().center() - rect().center());
    }
}

void DownloadDialog::PrepareDownload(const DownloadDialogRequest& request) {
    state_.PrepareDownload(request.urlBase, request.nameText, request.saveFolder, request.timeText,
                           request.chineseName, request.pictureByteLimit);
}

void DownloadDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs after the base class has shown the window; Sync then copies what it set into
    // the labels and buttons.
    guard_.Run([this] { state_.FormShow(); });
    Sync();
}

// Open and Save are disabled first, so another click cannot start a second action while this one's
// download runs; Cancel stays enabled.
void DownloadDialog::Act(const std::function<void()>& action) {
    openButton_->setEnabled(false);
    saveButton_->setEnabled(false);
    {
        // Cancel and the close button act during the dialog's own download.
        const NonFreezingTransport::InputPassage passage(transport_, windowHandle());
        guard_.Run(action);
    }
    Sync();
    // Each button closes the dialog after its action, whatever its outcome.
    accept();
}

void DownloadDialog::reject() {
    // The Cancel button goes through Act and ends with accept; this path, taken by Escape and the
    // close button, ends with Rejected and skips Sync.
    state_.BtnCancelClick();
    QDialog::reject();
}

void DownloadDialog::RunModally() {
    // closed records a finish that happens during show() itself. In that case exec() is never
    // entered, because a quit() called before exec() would not stop the loop.
    bool closed = false;
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, [&] {
        closed = true;
        loop.quit();
    });
    show();
    // The drop is made after show(), so the dialog's window handle exists and is excluded from it.
    // Its destructor removes the filter once the loop returns.
    const OtherWindowsInputDrop drop(*this);
    if (!closed) {
        loop.exec(QEventLoop::DialogExec);
    }
}

void DownloadDialog::Sync() {
    nameLabel_->setText(ToQt(state_.LblName));
    timeLabel_->setText(ToQt(state_.LblTime));
    openButton_->setEnabled(state_.BtnOpenEnabled);
    saveButton_->setEnabled(state_.BtnSaveEnabled);
}

void QtDownloadDialog::ShowDownloadDialog(const DownloadDialogRequest& request) {
    // The dialog lives on the stack, so it and its state are destroyed as soon as RunModally
    // returns.
    DownloadDialog dialog(&owner_, transport_, {transport_, messages_, opener_, {}}, guard_);
    dialog.PrepareDownload(request);
    dialog.RunModally();
}

}  // namespace kestrova
