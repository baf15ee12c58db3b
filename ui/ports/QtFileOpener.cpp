#include "ui/ports/QtFileOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QMimeDatabase>
#include <QProcess>
#include <QVBoxLayout>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/DesktopEntries.h"
#include "ui/QueuedCall.h"

extern char** environ;

namespace kestrova {

namespace {

// The default application of a MIME type as the desktop's database records it; empty when
// none is associated (or the database cannot be asked). Runs the query: never on the GUI
// thread.
QString DefaultApplicationFor(const QString& mimeType) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(3000) || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// The file's type by its name and its first bytes, read by the path's own bytes.
QString MimeTypeOf(const std::string& nativePath) {
    QByteArray head(4096, '\0');
    std::ifstream file(nativePath, std::ios::binary);
    file.read(head.data(), head.size());
    head.resize(static_cast<int>(file.gcount()));
    return QMimeDatabase()
        .mimeTypeForFileNameAndData(QFile::decodeName(nativePath.c_str()), head)
        .name();
}

// Starts the program with the arguments exactly as given (bytes, no shell) and does not wait
// for it: a thread of its own collects its end, so that it leaves no zombie behind.
void StartDetached(const std::vector<std::string>& command) {
    if (command.empty()) {
        return;
    }
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

QtFileOpener::QtFileOpener(QWidget& owner) : owner_(owner) {
    lookUps_.setMaxThreadCount(1);  // one look-up after the other, in the order asked
}

QtFileOpener::~QtFileOpener() {
    lookUps_.waitForDone();
}

void QtFileOpener::OpenWithDefaultApplication(const std::string& nativePath) {
    lookUps_.start(HandedOver([this, nativePath] {
        const QString mimeType = MimeTypeOf(nativePath);
        if (!DefaultApplicationFor(mimeType).isEmpty()) {
            StartDetached({"xdg-open", nativePath});
            return;
        }
        std::vector<DesktopApplication> apps = ApplicationsFor(mimeType.toStdString());
        if (apps.empty()) {
            return;
        }
        QueueCall(&guiThread_,
                  [this, nativePath, apps = std::move(apps)] { ChooseAndOpen(nativePath, apps); });
    }));
}

void QtFileOpener::ChooseAndOpen(const std::string& nativePath,
                                 const std::vector<DesktopApplication>& apps) {
    QDialog chooser(&owner_);
    chooser.setWindowTitle(QStringLiteral("打开方式"));
    auto* list = new QListWidget(&chooser);
    for (const DesktopApplication& app : apps) {
        list->addItem(QString::fromStdString(app.name));
    }
    list->setCurrentRow(0);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &chooser);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &chooser, &QDialog::accept);
    auto* layout = new QVBoxLayout(&chooser);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (chooser.exec() != QDialog::Accepted || list->currentRow() < 0) {
        return;
    }
    const std::vector<std::string> command =
        CommandFor(apps[static_cast<std::size_t>(list->currentRow())], nativePath);
    lookUps_.start(HandedOver([command] { StartDetached(command); }));
}

}  // namespace kestrova
