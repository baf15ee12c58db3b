/*
 * Builds the download dialog's fixed-layout widgets, sends its button clicks through the event
 * guard into DownloadDialogState, and shows the state's labels and enabled buttons after each
 * action. Progress from the transfer thread is queued to the GUI thread behind a QPointer.
 * RunModally runs a local loop until the dialog finishes, while OtherWindowsInputDrop holds back
 * input and close requests for the other windows.
 */
#include "ui/Unit2.h"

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
#include "ui/WindowWait.h"

namespace kestrova {

namespace {

// Drops the input and the close requests of the windows that stood when it was made, but the
// dialog's: what a modal dialog's window-system modality does, without hiding close requests
// from a transfer's wait, whose filter, installed later, sees them first.
class OtherWindowsInputDrop : public QObject {
  public:
    // The windows are recorded once; windows created later are not blocked.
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
        // Only spontaneous user input or Close events on window objects are candidates; events
        // that Qt posts itself pass through.
        if (!watched->isWindowType() || !event->spontaneous() ||
            (!IsUserInput(event->type()) && event->type() != QEvent::Close)) {
            return false;
        }
        for (const QPointer<QWindow>& window : blocked_) {
            // A QPointer becomes null when its window is destroyed, so a window that is gone no
            // longer matches.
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

TfrmDownload::TfrmDownload(QWidget* owner, NonFreezingTransport& transport,
                           DownloadDialogPorts ports, EventGuard& guard)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      transport_(transport),
      state_([&] {
          // The transfer reports progress on its own thread; the bar is set on the GUI thread.
          QPointer<TfrmDownload> self(this);
          // The look is copied into the queued call, and the QPointer makes a call that arrives
          // after the dialog is destroyed do nothing.
          ports.progress = [self](const ProgressBarLook& look) {
              QueueCall(qApp, [self, look] {
                  if (self) {
                      self->ProgressBar1->setMaximum(look.maximum);
                      self->ProgressBar1->setValue(look.position);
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
    LblName = new QLabel(this);
    LblName->setGeometry(107, 40, 270, 16);
    (new QLabel(ToQt(texts::kTimeLabel), this))->move(73, 62);
    LblTime = new QLabel(this);
    LblTime->setGeometry(108, 62, 270, 16);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(32, 94, 321, 11);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    BtnOpen = new QPushButton(ToQt(texts::kOpenButton), this);
    BtnOpen->setGeometry(65, 126, 73, 25);
    BtnSave = new QPushButton(ToQt(texts::kSaveButton), this);
    BtnSave->setGeometry(152, 126, 75, 25);
    BtnCancel = new QPushButton(ToQt(texts::kCancelButton), this);
    BtnCancel->setGeometry(240, 126, 75, 25);

    connect(BtnOpen, &QPushButton::clicked, this,
            [this] { Act([this] { state_.BtnOpenClick(ShellFolderPath("Cache")); }); });
    connect(BtnSave, &QPushButton::clicked, this,
            [this] { Act([this] { state_.BtnSaveClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this,
            [this] { Act([this] { state_.BtnCancelClick(); }); });
    if (owner) {
        move(owner->geometry().center() - rect().center());
    }
}

void TfrmDownload::PrepareDownload(const DownloadDialogRequest& request) {
    state_.PrepareDownload(request.urlBase, request.nameText, request.saveFolder, request.timeText,
                           request.chineseName);
}

void TfrmDownload::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs inside the guard, and the labels then show what it set.
    guard_.Run([this] { state_.FormShow(); });
    Sync();
}

void TfrmDownload::Act(const std::function<void()>& action) {
    // Disabled first, so they cannot be pressed again while the action waits on a transfer that
    // still lets this dialog's input through.
    BtnOpen->setEnabled(false);
    BtnSave->setEnabled(false);
    {
        // Cancel and the close button act during the dialog's own download.
        const NonFreezingTransport::InputPassage passage(transport_, windowHandle());
        guard_.Run(action);
    }
    Sync();
    // Each button closes the dialog after its action, whatever its outcome.
    accept();
}

// The close button and Escape end up here, so the state treats them as a Cancel click before the
// dialog closes.
void TfrmDownload::reject() {
    state_.BtnCancelClick();
    QDialog::reject();
}

void TfrmDownload::RunModally() {
    // Records a finish that comes before the loop starts, for example during show(), so exec is
    // not entered for a dialog that has already finished.
    bool closed = false;
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, [&] {
        closed = true;
        loop.quit();
    });
    show();
    // Made after show(), so the dialog's own window handle exists and is left out; the drop lasts
    // until the loop returns.
    const OtherWindowsInputDrop drop(*this);
    if (!closed) {
        // DialogExec is the flag QDialog::exec uses for its own loop.
        loop.exec(QEventLoop::DialogExec);
    }
}

void TfrmDownload::Sync() {
    LblName->setText(ToQt(state_.LblName));
    LblTime->setText(ToQt(state_.LblTime));
    BtnOpen->setEnabled(state_.BtnOpenEnabled);
    BtnSave->setEnabled(state_.BtnSaveEnabled);
}

void QtDownloadDialog::ShowDownloadDialog(const DownloadDialogRequest& request) {
    // Made on the stack, so the dialog is destroyed as soon as RunModally returns.
    TfrmDownload dialog(owner_, transport_, {transport_, messages_, opener_, {}}, *guard_);
    dialog.PrepareDownload(request);
    dialog.RunModally();
}

}  // namespace kestrova
