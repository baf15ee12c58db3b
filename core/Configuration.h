#pragma once

#include <string>

#include "core/Catalogue.h"
#include "platform/TextList.h"

namespace kestrova {

// What the configuration document says besides the categories.
struct ConfigurationTexts {
    std::string version;         // of the current program, compared byte for byte
    std::string upgradeAddress;  // where its installer is
    std::string tip;             // shown in the tip box
    std::string announcement;    // shown in the announcement box
};

// Applies the configuration document's lines: line 1, split at ",", names the categories
// (and sizes every per-category array once); line 2, split at "|", gives the four texts.
// A missing line or field throws ReadError after the categories are in place.
ConfigurationTexts ApplyConfiguration(Catalogue& catalogue, const TextList& lines);

// True when the document names a version other than ours, in any byte.
inline bool UpgradeOffered(const ConfigurationTexts& config, const std::string& programVersion) {
    return config.version != programVersion;
}

// Only a web address is handed to the desktop's opener: an upgrade address from the server
// that names a local program, a file or another scheme is never opened.
bool IsWebAddress(std::string_view address);

}  // namespace kestrova
