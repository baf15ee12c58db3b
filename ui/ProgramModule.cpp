#include "ui/ProgramModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace kestrova {

void* ResolveProgramModule(const QString& fileName, const QString& buildPath, const char* symbol,
                           QString& error) {
    const QString candidates[] = {QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/../" KESTROVA_INSTALL_LIBDIR "/kestrova/") +
                                      fileName,
                                  buildPath};
    error.clear();
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate)) {
            continue;
        }
        QLibrary module(candidate);
        if (void* entry = reinterpret_cast<void*>(module.resolve(symbol))) {
            return entry;
        }
        error += QStringLiteral(" ") + module.errorString();
    }
    if (error.isEmpty()) {
        error = QStringLiteral(" ") + fileName + QStringLiteral(" is not installed");
    }
    return nullptr;
}

}  // namespace kestrova
