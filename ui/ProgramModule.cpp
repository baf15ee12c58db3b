/*
 * Finds a module's entry point by trying each candidate path in turn and collecting why each one
 * failed.
 */
#include "ui/ProgramModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace kestrova {

std::vector<QString> ProgramModuleCandidates(const QString& fileName, const QString& buildPath) {
    return {QCoreApplication::applicationDirPath() +
                QStringLiteral("/../" KESTROVA_INSTALL_LIBDIR "/kestrova/") + fileName,
            buildPath};
}

void* ResolveModuleSymbol(const std::vector<QString>& candidates, const char* symbol,
                          QString& error) {
    error.clear();
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate)) {
            continue;
        }
        // A QLibrary going out of scope does not unload the library, so the returned entry stays
        // usable.
        QLibrary module(candidate);
        if (void* entry = reinterpret_cast<void*>(module.resolve(symbol))) {
            return entry;
        }
        error += QStringLiteral(" ") + module.errorString();
    }
    // An empty error here means no candidate file existed at all, so the message names the first
    // candidate's file as not installed; with no candidates the error stays empty.
    if (error.isEmpty() && !candidates.empty()) {
        error = QStringLiteral(" ") + QFileInfo(candidates.front()).fileName() +
                QStringLiteral(" is not installed");
    }
    return nullptr;
}

void* ResolveProgramModule(const QString& fileName, const QString& buildPath, const char* symbol,
                           QString& error) {
    return ResolveModuleSymbol(ProgramModuleCandidates(fileName, buildPath), symbol, error);
}

}  // namespace kestrova
