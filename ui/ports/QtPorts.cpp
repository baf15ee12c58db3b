/*
 * Qt implementations of the presentation layer's ports: message boxes, the program's end, timers,
 * the arrival sound, the busy popup, the wait cursor, the folder chooser and web addresses. The
 * message boxes all check the close request first and stay silent once it is taken. The sound
 * module loads lazily, at most once. The wait cursor counts its settings so that restores never
 * outnumber them.
 */
#include "ui/ports/QtPorts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "core/Texts.h"
#include "ui/GbkText.h"
#include "ui/dialogs/BusyPopup.h"
#include "ui/modules/ProgramModule.h"

namespace kestrova {

namespace {

// Tells when the watched window is asked to close, before the window itself handles it.
class CloseWatch : public QObject {
  public:
    explicit CloseWatch(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            onClose_();
        }
        // The base filter returns false, so the box still receives and handles the close itself.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onClose_;
};

}  // namespace

void QtMessagePort::ShowMessage(std::string_view text) {
    if (Closing()) {
        return;
    }
    QMessageBox::information(&owner_, ToQt(texts::kAppTitle), ToQt(text));
}

bool QtMessagePort::AskYesNo(std::string_view text) {
    return AskYesNoOrClose(text) == QuestionEnd::Yes;
}

MessagePort::QuestionEnd QtMessagePort::AskYesNoOrClose(std::string_view text) {
    if (Closing()) {
        return QuestionEnd::No;
    }
    QMessageBox box(QMessageBox::Question, ToQt(texts::kAppTitle), ToQt(text),
                    QMessageBox::Yes | QMessageBox::No, &owner_);
    box.setEscapeButton(QMessageBox::No);
    // The box takes a close as its escape button, No: a close that comes before any button
    // was clicked is the title-bar button's (Escape clicks No itself).
    bool closedByFrame = false;
    // At the moment of the close, a null clickedButton means neither Yes nor No (nor Escape, which
    // clicks No) caused it.
    CloseWatch watch([&] { closedByFrame = box.clickedButton() == nullptr; });
    box.installEventFilter(&watch);
    const int answer = box.exec();
    if (closedByFrame) {
        return QuestionEnd::Closed;
    }
    return answer == QMessageBox::Yes ? QuestionEnd::Yes : QuestionEnd::No;
}

void QtMessagePort::ShowError(std::string_view text) {
    if (Closing()) {
        return;
    }
    QMessageBox::critical(&owner_, ToQt(texts::kAppTitle), ToQt(text));
}

void QtMessagePort::ShowWarning(std::string_view text) {
    if (Closing()) {
        return;
    }
    // A single Yes button, so the warning can only be acknowledged.
    QMessageBox::warning(&owner_, ToQt(texts::kAppTitle), ToQt(text), QMessageBox::Yes);
}

void QtMessagePort::ShowInformation(std::string_view title, std::string_view text) {
    if (Closing()) {
        return;
    }
    QMessageBox::information(&owner_, ToQt(title), ToQt(text));
}

void QtProgramLifetime::EndProgram() {
    // Set before exit, because with no main loop running yet the exit has nothing to quit;
    // start-up reads the flag instead.
    ending_ = true;
    QCoreApplication::exit(0);
}

QtTimer::QtTimer(int intervalMs, bool enabled, QObject* parent) : QObject(parent) {
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        // Ticks before SetHandler is called do nothing.
        if (handler_) {
            handler_();
        }
    });
    if (enabled) {
        timer_.start();
    }
}

void QtTimer::SetEnabled(bool enabled) {
    // Start only when stopped: start() on a running timer would restart its interval and delay the
    // next tick.
    if (enabled && !timer_.isActive()) {
        timer_.start();
    } else if (!enabled) {
        timer_.stop();
    }
}

void QtSound::Prepare() {
    // Both a loaded player and a failure end the call at once, so the module is looked up at most
    // once per object.
    if (player_ || failed_) {
        return;
    }
    const SoundModuleTable* module = LoadProgramModule<SoundModuleTable>(
        QStringLiteral("libkestrova_sound.so"), QStringLiteral(KESTROVA_SOUND_MODULE_BUILD_PATH));
    if (!module) {
        failed_ = true;
        return;
    }
    // The player made by the module is owned here from now on.
    player_.reset(module->makeSoundPlayer());
}

void QtSound::Play() {
    // The first play loads the module itself when Prepare has not run yet.
    Prepare();
    if (player_) {
        player_->Play();
    }
}

}  // namespace kestrova

namespace kestrova {

void QtBusyPopup::ShowBusy() {
    // Any earlier popup goes first, so at most one stands at a time.
    HideBusy();
    auto* popup = new BusyPopup(&owner_);
    popup_ = popup;
    popup->ShowAndPaint();
}

void QtBusyPopup::HideBusy() {
    if (popup_) {
        popup_->hide();
        // The QPointer turns null once its widget is deleted, so a second HideBusy does nothing.
        delete popup_.data();
    }
}

void QtCursor::SetBusy(bool busy) {
    if (busy) {
        ++depth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (depth_ > 0) {
        --depth_;
        QApplication::restoreOverrideCursor();
    }
}

std::optional<std::string> QtFolderChooser::ChooseFolder(std::string_view prompt) {
    // Each showing starts at the home folder, with nothing chosen in it: left to itself, the
    // dialog would open at the folder chosen last, which it remembers across runs too.
    const QString folder = QFileDialog::getExistingDirectory(
        &owner_, ToQt(prompt), QDir::homePath(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // An empty result means the dialog was cancelled.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    // cleanPath drops a trailing separator and folds "." and "..", so "/home/a/dl/" becomes
    // "/home/a/dl".
    return QDir::cleanPath(folder).toStdString();
}

void QtOpener::OpenWebAddress(std::string_view address) {
    // Strict parsing rejects a malformed address instead of guessing a correction; openUrl's
    // result is ignored.
    QDesktopServices::openUrl(QUrl(ToQt(address), QUrl::StrictMode));
}

}  // namespace kestrova
