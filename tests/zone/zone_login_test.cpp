/*
 * Tests the zone login dialog's logic without any widgets. ZoneLoginState takes message, store and
 * slow-work ports; FormShow draws the check code, and BitBtn1Click checks the name, the password
 * and the code in that order. It then registers or logs in against the section "QUILMARET_" plus
 * the name, and a login fills the selection lists from the stored value. The returned outcome says
 * whether the dialog closes and where focus goes. A stored plain password is accepted once and
 * then replaced by a hashed record.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/GbkCodec.h"
#include "tests/support/Fakes.h"
#include "tests/support/TemporaryHome.h"
#include "zone/PasswordRecord.h"
#include "zone/ZoneLogin.h"
#include "zone/ZoneStore.h"
#include "zone/ZoneTexts.h"

namespace kestrova {
namespace {

// Runs the work in place and counts it, to show every derivation went through the port.
class InPlaceSlowWork : public SlowWorkPort {
  public:
    // Running the work synchronously makes its results visible at once. The count shows how many
    // derivations went through the port.
    void Run(const std::function<void()>& work) override {
        ++runs;
        work();
    }
    int runs = 0;
};

class ZoneLoginTest : public ::testing::Test {
  protected:
    ZoneLoginTest() { login.FormShow(42); }
    // "确定" with the shown code unless another is given.
    ZoneLoginState::Outcome Ok(std::string_view name, std::string_view password,
                               std::optional<std::string> code = std::nullopt) {
        // The default code is the one currently shown, so the code check passes unless a test says
        // otherwise.
        return login.BitBtn1Click(name, password, code ? *code : login.Label4Caption(), lists);
    }
    std::string Stored(const char* user, std::string_view key) {
        return store.Read(std::string("QUILMARET_") + user, key);
    }

    testing::TemporaryHome home;
    testing::FakeMessages messages;
    // Each test gets its own file inside a fresh temporary home.
    ZoneStore store{home.path() + "/MySelect.ini"};
    InPlaceSlowWork slowWork;
    ZoneLoginState login{{messages, store, slowWork}, 1000};
    // Two lists holding "old" show which of them a login replaced.
    std::vector<TextList> lists{TextList::from({"old"}), TextList::from({"old"})};
};

TEST_F(ZoneLoginTest, TheCodeIsFourDigitsAndStaysForOneShowing) {
    // The drawn code always lies between 1000 and 9998.
    const int code = std::stoi(login.Label4Caption());
    EXPECT_GE(code, 1000);
    EXPECT_LE(code, 9998);
    const std::string shown = login.Label4Caption();
    // A failed press does not draw a new code.
    Ok("", "");
    EXPECT_EQ(login.Label4Caption(), shown);
}

TEST_F(ZoneLoginTest, AllThreeChecksRunInOrderAndTheFileIsNotRead) {
    std::filesystem::create_directories(store.path());  // reading it would throw
    // Blank name, blank password and wrong code are all reported by one press, in that order, and
    // focus goes to the password.
    const auto outcome = Ok(" \t", "  ", "wrong");
    EXPECT_EQ(messages.messages, (std::vector<std::string>{std::string(texts::kEnterUserName),
                                                           std::string(texts::kEnterPassword),
                                                           std::string(texts::kWrongCode)}));
    EXPECT_EQ(outcome.focus, ZoneLoginState::Focus::Password);
    EXPECT_FALSE(outcome.closeWithOk);

    messages.messages.clear();
    // A leading blank makes the code wrong, so the code is compared untrimmed. This failure alone
    // leaves focus unchanged.
    const auto blankCode = Ok("Ann", "pw", " " + login.Label4Caption());
    EXPECT_EQ(messages.messages, std::vector<std::string>{std::string(texts::kWrongCode)});
    EXPECT_EQ(blankCode.focus, ZoneLoginState::Focus::Unchanged);
}

TEST_F(ZoneLoginTest, RegisterLogInAndAWrongPassword) {
    // A new name, typed with blanks around it.
    EXPECT_TRUE(Ok("  Ann ", "secret").closeWithOk);
    EXPECT_EQ(login.User(), "Ann");
    EXPECT_EQ(messages.messages.back(), std::string(texts::kRegisteredPrefix) + "Ann]");
    EXPECT_EQ(messages.warnings, std::vector<std::string>{std::string(texts::kBackupWarning)});
    EXPECT_TRUE(ParseHashedPassword(Stored("Ann", "UserPassword")));
    EXPECT_EQ(Stored("Ann", "UserSelect"), "");
    EXPECT_EQ(lists[0][0], "old") << "a registration keeps the lists";

    store.Write("QUILMARET_Ann", "UserSelect", "A01,A02,|");
    // "A01,A02,|" fills the first list with two stems. Its second field is empty, so the second
    // list keeps "old".
    ZoneLoginState again({messages, store, slowWork}, 1000);
    again.FormShow(7);
    // Another case of the same name: the same section.
    EXPECT_TRUE(again.BitBtn1Click("ANN", "secret", again.Label4Caption(), lists).closeWithOk);
    EXPECT_EQ(messages.messages.back(), texts::kLoggedIn);
    EXPECT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(lists[1][0], "old");

    const std::string record = Stored("Ann", "UserPassword");
    // A password differing only in case is refused. Focus goes to the password with its text
    // selected, and the stored record is not rewritten.
    const auto wrong = again.BitBtn1Click("Ann", "Secret", again.Label4Caption(), lists);
    EXPECT_FALSE(wrong.closeWithOk);
    EXPECT_EQ(messages.messages.back(), texts::kWrongPassword);
    EXPECT_EQ(wrong.focus, ZoneLoginState::Focus::Password);
    EXPECT_TRUE(wrong.selectPassword);
    EXPECT_EQ(Stored("Ann", "UserPassword"), record);
    // Three derivations ran: making the record, checking the login, and checking the wrong
    // password.
    EXPECT_EQ(slowWork.runs, 3) << "every derivation off the GUI thread";
}

TEST_F(ZoneLoginTest, APlainPasswordIsAcceptedOnceAndReplacedByARecord) {
    store.Write("QUILMARET_Bo", "UserPassword", "plain");
    // A wrong-case plain password is refused and the plain value stays. The right one logs in and
    // is rewritten as a hashed record.
    EXPECT_FALSE(Ok("Bo", "Plain").closeWithOk);
    EXPECT_EQ(Stored("Bo", "UserPassword"), "plain");
    EXPECT_TRUE(Ok("Bo", "plain").closeWithOk);
    const std::string record = Stored("Bo", "UserPassword");
    EXPECT_TRUE(ParseHashedPassword(record)) << record;
    EXPECT_TRUE(Ok("Bo", "plain").closeWithOk) << "the record accepts the same password";
}

TEST_F(ZoneLoginTest, AnEmptyPasswordRegistersAnewAndAFileThatFailsChangesNothing) {
    // An empty stored password counts as no account: "pw" registers anew and the old selection is
    // cleared.
    store.Write("QUILMARET_Cy", "UserPassword", "");
    store.Write("QUILMARET_Cy", "UserSelect", "C01,");
    EXPECT_TRUE(Ok("Cy", "pw").closeWithOk);
    EXPECT_EQ(Stored("Cy", "UserSelect"), "");

    // A folder in the file's place: an error naming it, nothing written, the dialog open.
    testing::TemporaryHome other;
    ZoneStore broken(other.path() + "/MySelect.ini");
    std::filesystem::create_directories(broken.path());
    ZoneLoginState failing({messages, broken, slowWork}, 1000);
    failing.FormShow(1);
    // The file error is thrown, not shown through the message port. No user is set, and the folder
    // is left in place.
    EXPECT_THROW(failing.BitBtn1Click("Dee", "pw", failing.Label4Caption(), lists), ZoneFileError);
    EXPECT_TRUE(failing.User().empty());
    EXPECT_TRUE(std::filesystem::is_directory(broken.path()));
}

}  // namespace
}  // namespace kestrova
