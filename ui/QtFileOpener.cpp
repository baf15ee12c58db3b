/*
 * Opens a file by asking xdg-mime for the default application of its MIME type. When one is
 * recorded, the file goes to QDesktopServices. Otherwise a modal list of the desktop applications
 * for that type lets the user pick one, and that application's command line is started detached.
 */
#include "ui/QtFileOpener.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/DesktopEntries.h"

namespace kestrova {

namespace {

// The default application of a MIME type as the desktop's database records it; empty when
// none is associated (or the database cannot be asked).
QString DefaultApplicationFor(const QString& mimeType) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A query that does not finish within three seconds, or that exits non-zero, counts as no
    // default, which leads to the chooser.
    if (!query.waitForFinished(3000) || query.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

void ChooseAndOpen(QWidget* owner, const std::string& nativePath, const QString& mimeType) {
    const std::vector<DesktopApplication> apps = ApplicationsFor(mimeType.toStdString());
    // With no candidate application, the file simply stays unopened.
    if (apps.empty()) {
        return;
    }
    QDialog chooser(owner);
    chooser.setWindowTitle(QStringLiteral("打开方式"));
    auto* list = new QListWidget(&chooser);
    for (const DesktopApplication& app : apps) {
        list->addItem(QString::fromStdString(app.name));
    }
    // Preselecting the first row lets Open work without a click on the list.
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
    if (command.empty()) {
        return;
    }
    QStringList arguments;
    // The first word of the command is the program and the rest are its arguments, passed as they
    // are without a shell.
    for (std::size_t i = 1; i < command.size(); ++i) {
        arguments << QString::fromStdString(command[i]);
    }
    QProcess::startDetached(QString::fromStdString(command[0]), arguments);
}

}  // namespace

void QtFileOpener::OpenWithDefaultApplication(const std::string& nativePath) {
    const QString path = QString::fromStdString(nativePath);
    const QString mimeType = QMimeDatabase().mimeTypeForFile(path).name();
    // The MIME name from Qt's database is what both the xdg-mime query and the chooser's
    // application lookup use.
    if (DefaultApplicationFor(mimeType).isEmpty()) {
        ChooseAndOpen(owner_, nativePath, mimeType);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace kestrova
