// The settings file as anyone might have edited it: it is read, one value is written and the
// file saved, and a fresh reader must find the written value and every other value unchanged.
//
// Input: one byte of choices (which value is written), then the parts file, value and a key
// name of any kind, cut at the record separator.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using kestrova::fuzz::Require;

constexpr std::string_view kKeys[] = {"LastSavepath", "LastUsername", "TelecomHost", "NetcomHost"};

std::vector<std::string> ReadKeys(const kestrova::SettingsFile& settings, std::string_view extra) {
    std::vector<std::string> values;
    for (const std::string_view key : kKeys) {
        values.push_back(settings.Read(key));
    }
    values.push_back(settings.Read(extra));
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::fuzz::FuzzInput input(data, size);
    const std::uint8_t choices = input.TakeChoices();
    const std::string_view file = input.NextPart();
    const std::string_view value = input.NextPart();
    const std::string_view extra = input.NextPart();

    const std::filesystem::path path = kestrova::fuzz::PrivateFolder() / "Kestrova.ini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        Require(out.good(), "the settings file is written");
    }
    kestrova::SettingsFile settings(path);
    Require(settings.Load(), "a regular file under the size bound loads");
    const std::vector<std::string> before = ReadKeys(settings, extra);

    // The value as the file can hold it: text that is no GBK comes back as its replacement.
    const std::string written = kestrova::Utf8ToGbk(kestrova::GbkToUtf8(value));
    const bool toExtra = (choices & 4) != 0;
    const std::size_t chosen = toExtra ? std::size(kKeys) : choices % std::size(kKeys);
    const std::string_view name = toExtra ? extra : kKeys[chosen];
    settings.Write(name, value);
    Require(settings.Save(), "a file that was read is saved");

    kestrova::SettingsFile reread(path);
    Require(reread.Load(), "the saved file loads");
    const std::vector<std::string> after = ReadKeys(reread, extra);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::string_view key = i < std::size(kKeys) ? kKeys[i] : extra;
        if (key == name) {
            // A name that cannot be a key is ignored; any other gets the value.
            Require(after[i] == written || (toExtra && after[i] == before[i]),
                    "the written value reads back");
        } else {
            Require(after[i] == before[i], "every other value reads back unchanged");
        }
    }
    return 0;
}
