/*
 * Checks the stored-password record and the matcher built on it. A hashed record has exactly four
 * dollar-separated parts: the scheme name, a decimal iteration count from 1 to 2147483647, 32 hex
 * digits of salt and 64 hex digits of key. Any other non-empty value counts as a plain password,
 * and an empty value is not counted as plain. PasswordMatches derives and compares the key against
 * a hashed record, and compares a plain value byte for byte.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "zone/PasswordRecord.h"

namespace kestrova {
namespace {

// These form the baseline salt and key. Each case below changes one part of the baseline record.
const std::string kSalt(32, 'a');
const std::string kKey(64, '0');

TEST(PasswordRecordTest, OnlyAWellFormedRecordIsHashed) {
    struct Case {
        std::string value;
        bool hashed;
    } cases[] = {
        {"pbkdf2-sha256$600000$" + kSalt + "$" + kKey, true},
        {"pbkdf2-sha256$1$" + std::string(32, 'F') + "$" + kKey, true},
        {"pbkdf2-sha256$2147483647$" + kSalt + "$" + kKey, true},
        {"pbkdf2-sha256$2147483648$" + kSalt + "$" + kKey, false},   // more than we derive
        {"pbkdf2-sha256$99999999999$" + kSalt + "$" + kKey, false},  // not in 32 bits
        {"pbkdf2-sha256$0$" + kSalt + "$" + kKey, false},
        {"pbkdf2-sha256$-5$" + kSalt + "$" + kKey, false},
        {"pbkdf2-sha256$$" + kSalt + "$" + kKey, false},
        {"pbkdf2-sha256$600000$" + kSalt.substr(1) + "$" + kKey, false},
        {"pbkdf2-sha256$600000$" + kSalt + "$" + kKey + "0", false},
        {"pbkdf2-sha256$600000$" + std::string(31, 'a') + "g$" + kKey, false},
        {"pbkdf2-sha256$600000$" + kSalt + "$" + kKey + "$", false},  // a fifth part
        {"pbkdf2-sha1$600000$" + kSalt + "$" + kKey, false},
        {"secret", false},
    };
    for (const Case& c : cases) {
        // On every case here, a value is either a parsed record or a plain password, never both.
        EXPECT_EQ(ParseHashedPassword(c.value).has_value(), c.hashed) << c.value;
        EXPECT_EQ(IsPlainPassword(c.value), !c.hashed) << c.value;
    }
    EXPECT_FALSE(IsPlainPassword(""));
}

TEST(PasswordRecordTest, ANewRecordMatchesItsPasswordOnlyAndHasAFreshSalt) {
    const std::string password =
        "\xC3\xDC\xC2\xEB"
        "42";  // GBK bytes
    // A count of 1000 keeps each derivation quick; the parsed record must report that same count.
    const std::string record = MakePasswordRecord(password, 1000);
    const auto parsed = ParseHashedPassword(record);
    ASSERT_TRUE(parsed) << record;
    EXPECT_EQ(parsed->iterations, 1000u);
    EXPECT_EQ(record.find_first_of("ABCDEF"), std::string::npos) << "lowercase hex";
    EXPECT_TRUE(PasswordMatches(password, record));
    // A trailing blank or an empty password both fail against the record. Two records made for the
    // same password and count differ, so the salt is drawn afresh each time.
    EXPECT_FALSE(PasswordMatches(password + " ", record));
    EXPECT_FALSE(PasswordMatches("", record));
    EXPECT_NE(MakePasswordRecord(password, 1000), record) << "each record its own salt";
}

TEST(PasswordRecordTest, ARecordMadeElsewhereAndPlainValues) {
    // A record made elsewhere (Python's hashlib.pbkdf2_hmac) for the GBK bytes of "密码".
    const std::string gbkPassword = "\xC3\xDC\xC2\xEB";
    // The salt is a fixed byte sequence and not a random one, so the expected key could be derived
    // outside this program.
    const std::string record =
        "pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0f$"
        "c811f52614f005cd7e777ec438d2b0f852df0910cc2dd91a4ce07e8ea3ebc96b";
    EXPECT_TRUE(PasswordMatches(gbkPassword, record));
    std::string upper = record;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // substr(13) drops the uppercased scheme name, which is 13 characters long, and the original
    // lowercase name is put back. Only the hex parts end up uppercase.
    EXPECT_TRUE(PasswordMatches(gbkPassword, "pbkdf2-sha256" + upper.substr(13)))
        << "hex of either case";
    std::string oneBitOff = record;
    // The record ends in 'b', so an 'a' there changes just the lowest bit of the key.
    oneBitOff.back() = 'a';
    EXPECT_FALSE(PasswordMatches(gbkPassword, oneBitOff));

    struct Case {
        const char* password;
        const char* stored;
        bool matches;
    } cases[] = {
        {"Secret", "Secret", true},
        {"secret", "Secret", false},  // letter case counts
        {"Secret", "Secret ", false},
        {"", "", false},
        {"x", "", false},
    };
    // Plain values are compared exactly: letter case and trailing blanks count. An empty stored
    // value matches nothing, not even an empty password.
    for (const Case& c : cases) {
        EXPECT_EQ(PasswordMatches(c.password, c.stored), c.matches)
            << c.password << " / " << c.stored;
    }
}

}  // namespace
}  // namespace kestrova
