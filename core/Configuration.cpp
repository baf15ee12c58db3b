/*
 * Applies the configuration document to the catalogue and returns its texts, and checks that an
 * upgrade address is an http or https address before it is opened.
 */
#include "core/Configuration.h"

#include "platform/TextRecords.h"

namespace kestrova {

ConfigurationTexts ApplyConfiguration(Catalogue& catalogue, const TextList& lines) {
    catalogue.SetCategories(SplitText(lines.at(0), ","));
    const TextList fields = SplitText(lines.at(1), "|");
    return {std::string(fields.at(0)), std::string(fields.at(1)), std::string(fields.at(2)),
            std::string(fields.at(3))};
}

bool IsWebAddress(std::string_view address) {
    auto startsWithFolded = [&](std::string_view prefix) {
        if (address.size() <= prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (!startsWithFolded("http://") && !startsWithFolded("https://")) {
        return false;
    }
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F) {
            return false;  // no blanks or control bytes that could split what the opener sees
        }
    }
    return true;
}

}  // namespace kestrova
