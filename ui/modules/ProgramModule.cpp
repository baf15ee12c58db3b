/*
 * Finds a module library among candidate paths and checks its exported table before the program
 * uses it. Each candidate that exists is loaded with QLibrary and its table symbol resolved.
 * ModuleRefusal then checks the table's stamp against the interface version and kProgramBuild, and
 * the first table that passes is returned. Refusal reasons are gathered and printed to standard
 * error, either as a note beside the module taken or as the failure sentence.
 */
#include "ui/modules/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "platform/ModuleStamp.h"
#include "ui/modules/ProgramBuild.h"

namespace kestrova {

namespace {

// Converts a path or Qt error text to the local 8-bit encoding for the messages written to
// standard error.
std::string Local(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

std::string Joined(const std::vector<std::string>& reasons) {
    std::string joined;
    for (const std::string& reason : reasons) {
        // Items are separated by "; ": {"a", "b"} gives "a; b", and an empty list gives an empty
        // string.
        joined += (joined.empty() ? "" : "; ") + reason;
    }
    return joined;
}

}  // namespace

std::vector<QString> ProgramModuleCandidates(const QString& fileName, const QString& buildPath) {
    // The installed path is built from the program's own folder, and it is listed before the build
    // tree's path, so an installed copy is tried first.
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() +
                            QStringLiteral("/../" KESTROVA_INSTALL_LIBDIR "/kestrova/") + fileName),
            buildPath};
}

const void* LoadModuleTable(const std::vector<QString>& candidates, const ModuleKind& kind,
                            std::string* failure) {
    std::vector<std::string> reasons;
    for (const QString& candidate : candidates) {
        // A missing file adds no reason, so the messages name only candidates that were actually
        // present.
        if (!QFileInfo::exists(candidate)) {
            continue;
        }
        // A refused module is left loaded: its code is never called, and unloading it could
        // unload libraries (Qt's among them) that ran their start-up code when it loaded.
        QLibrary module(candidate);
        const void* table = reinterpret_cast<const void*>(module.resolve(kind.symbol));
        if (!table) {
            // isLoaded separates a library that loaded but lacks the table symbol from one that
            // failed to load; for the latter, the loader's own error is reported.
            reasons.push_back(module.isLoaded()
                                  ? Local(candidate) + " is refused: " +
                                        MissingTableRefusal(kind.symbol, kind.interfaceVersion)
                                  : Local(module.errorString()));
            continue;
        }
        const std::string refusal = ModuleRefusal(*static_cast<const ModuleStamp*>(table),
                                                  kind.interfaceVersion, kProgramBuild);
        if (!refusal.empty()) {
            reasons.push_back(Local(candidate) + " is refused: " + refusal);
            continue;
        }
        if (!reasons.empty()) {
            std::fprintf(stderr, "kestrova: the %s module is taken from %s, passing over: %s\n",
                         kind.what, Local(candidate).c_str(), Joined(reasons).c_str());
        }
        return table;
    }
    // When no candidate existed, the failure names the first candidate's file name as not
    // installed.
    if (reasons.empty() && !candidates.empty()) {
        reasons.push_back(Local(QFileInfo(candidates.front()).fileName()) + " is not installed");
    }
    const std::string sentence =
        std::string("the ") + kind.what + " module could not be loaded: " + Joined(reasons);
    std::fprintf(stderr, "kestrova: %s\n", sentence.c_str());
    if (failure) {
        *failure = sentence;
    }
    return nullptr;
}

}  // namespace kestrova
