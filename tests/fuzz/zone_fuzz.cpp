// The zone file as anyone might have edited it, the password records in it and the saved
// selections: what the store writes reads back, the other users' values stay, a selection
// survives saving and loading again, and a password record is told from a plain password
// without ever deriving a key from a record's count.
//
// Input: one byte of choices (the category count), then the parts file, section, key, value,
// a selection and a user name, cut at the record separator.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextList.h"
#include "tests/fuzz/FuzzSupport.h"
#include "zone/PasswordRecord.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"

namespace {

using kestrova::fuzz::Require;

// Another user's selection, which no write to a section of a different name may touch.
constexpr std::string_view kOtherSection = "QUILMARET_\xD5\xC5\xC8\xFD";  // a Chinese name
constexpr std::string_view kOtherKey = "UserSelect";

bool SameFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "the zone file is written");
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckPasswordRecord(std::string_view value) {
    const auto record = kestrova::ParseHashedPassword(value);
    Require(kestrova::IsPlainPassword(value) == (!value.empty() && !record),
            "a value is either empty, a hashed record or a plain password");
    if (record) {
        Require(record->iterations >= 1 && record->iterations <= 2147483647u,
                "a record asks for a count the derivation takes");
        return;  // deriving its key would cost its count in rounds
    }
    Require(kestrova::PasswordMatches(value, value) == !value.empty(),
            "a plain password matches itself");
    Require(!kestrova::PasswordMatches(std::string(value) + "x", value),
            "a plain password matches nothing longer");
}

void CheckStore(const std::filesystem::path& path, std::string_view section, std::string_view key,
                std::string_view value) {
    kestrova::ZoneStore store(path);
    const std::string other = store.Read(kOtherSection, kOtherKey);
    const std::string bytesBefore = FileBytes(path);
    try {
        store.Write(section, key, value);
    } catch (const std::invalid_argument&) {
        Require(FileBytes(path) == bytesBefore, "a refused write leaves the file as it was");
        return;
    }
    Require(store.Read(section, key) == value, "a written value reads back whole");
    if (!SameFolded(section, kOtherSection) || !SameFolded(key, kOtherKey)) {
        Require(store.Read(kOtherSection, kOtherKey) == other, "other users' values stay");
    }
}

void CheckSelection(const std::filesystem::path& path, std::size_t categories,
                    std::string_view value, std::string_view user) {
    std::vector<kestrova::TextList> lists(categories);
    kestrova::LoadZoneSelection(lists, value);
    const std::string saved = kestrova::ZoneSelectionValue(lists);
    std::size_t bars = 0;
    for (const char c : saved) {
        bars += c == '|' ? 1 : 0;
    }
    Require(bars + 1 == categories, "a saved selection has one part per category");
    std::vector<kestrova::TextList> again(categories);
    kestrova::LoadZoneSelection(again, saved);
    Require(again == lists, "a saved selection loads back the same lists");

    kestrova::ZoneStore store(path);
    try {
        kestrova::SaveZoneSelection(store, user, lists);
    } catch (const std::invalid_argument&) {
        return;  // a name or stem with a line break is never written
    }
    Require(store.Read(kestrova::ZoneSection(user), kestrova::kUserSelectKey) == saved,
            "the saved selection is the user's UserSelect");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::fuzz::FuzzInput input(data, size);
    const std::size_t categories = 1 + input.TakeChoices() % 5;
    const std::string_view file = input.NextPart();
    const std::string_view section = input.NextPart();
    const std::string_view key = input.NextPart();
    const std::string_view value = input.NextPart();
    const std::string_view selection = input.NextPart();
    const std::string_view user = input.NextPart();

    const std::filesystem::path path = kestrova::fuzz::PrivateFolder() / "MySelect.ini";
    WriteFile(path, file);
    CheckPasswordRecord(value);
    CheckStore(path, section, key, value);
    CheckSelection(path, categories, selection, user);
    return 0;
}
