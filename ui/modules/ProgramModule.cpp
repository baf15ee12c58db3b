#include "ui/modules/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <cstring>

#include "ui/modules/ProgramBuild.h"

namespace kestrova {

namespace {

std::string Local(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

std::string InterfaceOfBuild(std::uint32_t interfaceVersion, const char* build) {
    return "interface " + std::to_string(interfaceVersion) + " of build " + build;
}

// Why a module with this stamp is not taken; empty when it is.
std::string Refusal(const ModuleStamp& stamp, const ModuleKind& kind) {
    const char* build = stamp.build ? stamp.build : "(none)";
    if (stamp.interfaceVersion == kind.interfaceVersion && std::strcmp(build, kProgramBuild) == 0) {
        return {};
    }
    return "it was built for " + InterfaceOfBuild(stamp.interfaceVersion, build) +
           ", and this program takes " + InterfaceOfBuild(kind.interfaceVersion, kProgramBuild);
}

// Why a module that loads but has no table of this name is not taken: a table's name carries
// its interface, so the module's is another.
std::string NoTable(const ModuleKind& kind) {
    return std::string("it has no ") + kind.symbol +
           ", so it was built for another interface than this program's " +
           std::to_string(kind.interfaceVersion);
}

std::string Joined(const std::vector<std::string>& reasons) {
    std::string joined;
    for (const std::string& reason : reasons) {
        joined += (joined.empty() ? "" : "; ") + reason;
    }
    return joined;
}

}  // namespace

std::vector<QString> ProgramModuleCandidates(const QString& fileName, const QString& buildPath) {
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() +
                            QStringLiteral("/../" KESTROVA_INSTALL_LIBDIR "/kestrova/") + fileName),
            buildPath};
}

const void* LoadModuleTable(const std::vector<QString>& candidates, const ModuleKind& kind,
                            std::string* failure) {
    std::vector<std::string> reasons;
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate)) {
            continue;
        }
        // A refused module is left loaded: its code is never called, and unloading it could
        // unload libraries (Qt's among them) that ran their start-up code when it loaded.
        QLibrary module(candidate);
        const void* table = reinterpret_cast<const void*>(module.resolve(kind.symbol));
        if (!table) {
            reasons.push_back(module.isLoaded() ? Local(candidate) + " is refused: " + NoTable(kind)
                                                : Local(module.errorString()));
            continue;
        }
        const std::string refusal = Refusal(*static_cast<const ModuleStamp*>(table), kind);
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
