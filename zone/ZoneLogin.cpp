/*
 * Runs the zone login dialog's logic against its ports: FormShow draws the verification code, and
 * BitBtn1Click checks the three fields, then either registers an unknown user with a hashed record
 * or checks the password of a known one. Every password derivation goes through slowWork, and the
 * store is read and written under the user's section.
 */
#include "zone/ZoneLogin.h"

#include <random>

#include "core/ChangePoll.h"
#include "zone/PasswordRecord.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"
#include "zone/ZoneTexts.h"

namespace kestrova {

void ZoneLoginState::FormShow(std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    // Both bounds are inclusive, and the same seed gives the same code.
    std::uniform_int_distribution<int> codes(1000, 9998);
    code_ = std::to_string(codes(generator));
}

ZoneLoginState::Outcome ZoneLoginState::BitBtn1Click(std::string_view userName,
                                                     std::string_view password,
                                                     std::string_view code,
                                                     std::vector<TextList>& zoneLists) {
    const std::string name(TrimBlanks(userName));
    const std::string secret(TrimBlanks(password));
    Outcome outcome;
    // All three checks run, in this order; the focus ends at the last one that moved it.
    bool failed = false;
    if (name.empty()) {
        ports_.messages.ShowMessage(texts::kEnterUserName);
        outcome.focus = Focus::UserName;
        failed = true;
    }
    if (secret.empty()) {
        ports_.messages.ShowMessage(texts::kEnterPassword);
        outcome.focus = Focus::Password;
        failed = true;
    }
    // The code is compared as typed, without trimming, and its failure moves no focus.
    if (code != code_) {
        ports_.messages.ShowMessage(texts::kWrongCode);
        failed = true;
    }
    if (failed) {
        return outcome;
    }

    const std::string section = ZoneSection(name);
    const std::string stored = ports_.store.Read(section, kUserPasswordKey);
    // No stored password means a new user: the record is written before the empty selection, and
    // the user is logged in at once.
    if (stored.empty()) {
        std::string record;
        ports_.slowWork.Run([&] { record = MakePasswordRecord(secret, rounds_); });
        ports_.store.Write(section, kUserPasswordKey, record);
        ports_.store.Write(section, kUserSelectKey, "");
        ports_.messages.ShowMessage(std::string(texts::kRegisteredPrefix) + name +
                                    std::string(texts::kRegisteredSuffix));
        ports_.messages.ShowWarning(texts::kBackupWarning);
        user_ = name;
        outcome.closeWithOk = true;
        return outcome;
    }
    bool matches = false;
    ports_.slowWork.Run([&] { matches = PasswordMatches(secret, stored); });
    if (!matches) {
        ports_.messages.ShowMessage(texts::kWrongPassword);
        outcome.focus = Focus::Password;
        outcome.selectPassword = true;
        return outcome;
    }
    // A plain password that matched is replaced by a hashed record of the same password.
    if (IsPlainPassword(stored)) {
        std::string record;
        ports_.slowWork.Run([&] { record = MakePasswordRecord(secret, rounds_); });
        ports_.store.Write(section, kUserPasswordKey, record);
    }
    const std::string selection = ports_.store.Read(section, kUserSelectKey);
    // An empty stored selection leaves zoneLists as it was.
    if (!selection.empty()) {
        LoadZoneSelection(zoneLists, selection);
    }
    ports_.messages.ShowMessage(texts::kLoggedIn);
    user_ = name;
    outcome.closeWithOk = true;
    return outcome;
}

}  // namespace kestrova
