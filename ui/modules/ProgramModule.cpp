#include "ui/modules/ProgramModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

namespace kestrova {

std::vector<QString> ProgramModuleCandidates(const QString& fileName, const QString& buildPath) {
    return {QCoreApplication::applicationDirPath() +
                QStringLiteral("/../" KESTROVA_INSTALL_LIBDIR "/kestrova/") + fileName,
            buildPath};
}

void* ResolveModuleSymbol(const std::vector<QString>& candidates, const char* symbol,
                          const char* what, std::string* failure) {
    QString tried;
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate)) {
            continue;
        }
        QLibrary module(candidate);
        if (void* entry = reinterpret_cast<void*>(module.resolve(symbol))) {
            return entry;
        }
        tried += QStringLiteral(" ") + module.errorString();
    }
    if (tried.isEmpty() && !candidates.empty()) {
        tried = QStringLiteral(" ") + QFileInfo(candidates.front()).fileName() +
                QStringLiteral(" is not installed");
    }
    const std::string sentence = std::string("the ") + what +
                                 " module could not be loaded:" + tried.toLocal8Bit().toStdString();
    std::fprintf(stderr, "kestrova: %s\n", sentence.c_str());
    if (failure) {
        *failure = sentence;
    }
    return nullptr;
}

void* ResolveProgramModule(const QString& fileName, const QString& buildPath, const char* symbol,
                           const char* what) {
    return ResolveModuleSymbol(ProgramModuleCandidates(fileName, buildPath), symbol, what);
}

}  // namespace kestrova
