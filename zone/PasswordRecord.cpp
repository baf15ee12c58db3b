/*
 * Reads, writes and checks the stored password records of zone users with OpenSSL's
 * PBKDF2-HMAC-SHA256. ParseHashedPassword splits a value into its tag, count, salt and key;
 * MakePasswordRecord draws a salt, derives the key and writes the same four parts back;
 * PasswordMatches parses the stored value and either derives and compares a key or, when the value
 * is not a well-formed record, compares the plain text.
 */
#include "zone/PasswordRecord.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

#include "platform/HexDigits.h"

namespace kestrova {

namespace {

constexpr std::string_view kTag = "pbkdf2-sha256";

template <std::size_t N>
bool ParseHex(std::string_view text, std::array<unsigned char, N>& out) {
    // The text must hold exactly two digits per byte: 32 for the salt and 64 for the key.
    if (text.size() != 2 * N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        out[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

template <std::size_t N>
std::string Hex(const std::array<unsigned char, N>& bytes) {
    // Written in lowercase, which ParseHex also reads back.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * N);
    for (const unsigned char b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

std::optional<std::uint32_t> ParseCount(std::string_view text) {
    // Ten digits at most keep the value below 10,000,000,000, so it cannot overflow 64 bits before
    // the range check.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Zero and any count above INT_MAX are refused, since PKCS5_PBKDF2_HMAC takes its count as an
    // int; leading zeros pass, so 0600000 reads as 600000.
    if (value == 0 || value > static_cast<std::uint64_t>(INT_MAX)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::array<unsigned char, 32> DeriveKey(std::string_view password, const HashedPassword& record) {
    std::array<unsigned char, 32> key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), record.salt.data(),
                          static_cast<int>(record.salt.size()), static_cast<int>(record.iterations),
                          EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1) {
        throw std::runtime_error("The password could not be derived");
    }
    return key;
}

}  // namespace

std::optional<HashedPassword> ParseHashedPassword(std::string_view value) {
    std::string_view parts[4];
    std::size_t count = 0;
    for (std::size_t at = 0;;) {
        const std::size_t dollar = value.find('$', at);
        // Checked before storing, so a fifth part ends the parse: a$b$c$d$e has four dollar signs
        // and fails here.
        if (count == 4) {
            return std::nullopt;  // a fifth part
        }
        // For the last part the npos length takes the rest of the value; an empty value yields one
        // empty part, which fails the count check.
        parts[count++] = value.substr(at, dollar == std::string_view::npos ? dollar : dollar - at);
        if (dollar == std::string_view::npos) {
            break;
        }
        at = dollar + 1;
    }
    if (count != 4 || parts[0] != kTag) {
        return std::nullopt;
    }
    HashedPassword record;
    const std::optional<std::uint32_t> iterations = ParseCount(parts[1]);
    if (!iterations || !ParseHex(parts[2], record.salt) || !ParseHex(parts[3], record.key)) {
        return std::nullopt;
    }
    record.iterations = *iterations;
    return record;
}

std::string MakePasswordRecord(std::string_view gbkPassword, std::uint32_t iterations) {
    HashedPassword record;
    record.iterations = iterations;
    if (RAND_bytes(record.salt.data(), static_cast<int>(record.salt.size())) != 1) {
        throw std::runtime_error("The system's random source failed");
    }
    record.key = DeriveKey(gbkPassword, record);
    return std::string(kTag) + "$" + std::to_string(iterations) + "$" + Hex(record.salt) + "$" +
           Hex(record.key);
}

bool PasswordMatches(std::string_view gbkPassword, std::string_view stored) {
    if (stored.empty()) {
        return false;
    }
    if (const std::optional<HashedPassword> record = ParseHashedPassword(stored)) {
        const std::array<unsigned char, 32> key = DeriveKey(gbkPassword, *record);
        return CRYPTO_memcmp(key.data(), record->key.data(), key.size()) == 0;
    }
    // A value that is not a well-formed record, including a malformed hashed one, is compared as
    // plain text: the lengths first, then every byte.
    return gbkPassword.size() == stored.size() &&
           CRYPTO_memcmp(gbkPassword.data(), stored.data(), stored.size()) == 0;
}

bool IsPlainPassword(std::string_view stored) {
    return !stored.empty() && !ParseHashedPassword(stored);
}

}  // namespace kestrova
