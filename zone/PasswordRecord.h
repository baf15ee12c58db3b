#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// A zone user's stored password ("UserPassword"). Registrations write a hashed record:
//
//   pbkdf2-sha256$<count>$<salt: 32 lowercase hex digits>$<key: 64 lowercase hex digits>
//
// the key being PBKDF2-HMAC-SHA256 over the password's GBK bytes with that salt and count.
// Any other non-empty value is a plain password, accepted once and replaced by a hashed record
// at that login.
struct HashedPassword {
    std::uint32_t iterations = 0;
    std::array<unsigned char, 16> salt{};
    std::array<unsigned char, 32> key{};
};

inline constexpr std::uint32_t kPasswordIterations = 600000;

// The hashed record a value holds: exactly four parts separated by "$", the tag, a positive
// decimal count, 32 and 64 hexadecimal digits (either case). A count above 2,147,483,647 (what
// the derivation takes) is no well-formed record, so a tampered value cannot ask for more
// rounds than that; such a value is a plain password.
std::optional<HashedPassword> ParseHashedPassword(std::string_view value);

// A new hashed record of the password, with 16 bytes of fresh salt from the system's secure
// random source. Throws std::runtime_error when that source fails. Slow by design (600,000
// rounds): call it off the GUI thread.
std::string MakePasswordRecord(std::string_view gbkPassword,
                               std::uint32_t iterations = kPasswordIterations);

// Whether the password matches the stored value: for a hashed record, the derived key is
// compared in a time that does not depend on where the keys differ; for a plain value, byte
// for byte (letter case counts). An empty stored value matches nothing. Slow for a hashed
// record: call it off the GUI thread.
bool PasswordMatches(std::string_view gbkPassword, std::string_view stored);

// True for a non-empty stored value that is not a hashed record.
bool IsPlainPassword(std::string_view stored);

}  // namespace kestrova
