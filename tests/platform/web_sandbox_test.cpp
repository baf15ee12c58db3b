/*
 * Checks TurnWebSandboxOffForRoot against the web-sandbox-off environment variable. For root it
 * sets the variable to "1", whatever it held before, and returns true. Otherwise it returns false
 * and leaves the variable as it found it, unset or set. The fixture saves the variable before each
 * case and restores or removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/WebSandbox.h"

namespace kestrova {
namespace {

// Each case starts from the variable unset or set as given, and puts back what the test
// program had.
class WebSandboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // getenv gives null when the variable is unset. saved_ then stays empty, so TearDown
        // removes the variable rather than setting it.
        if (const char* value = std::getenv(kWebSandboxOffVariable)) {
            saved_ = value;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv(kWebSandboxOffVariable, saved_->c_str(), 1);
        } else {
            unsetenv(kWebSandboxOffVariable);
        }
    }
    // Reads the variable at the moment of the call and gives nullopt when it is unset, so the
    // comparison with Case::after tells unset apart from any value.
    static std::optional<std::string> Variable() {
        const char* value = std::getenv(kWebSandboxOffVariable);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(WebSandboxTest, TurnsTheSandboxOffOnlyForRoot) {
    struct Case {
        bool runningAsRoot;
        std::optional<std::string> before;
        bool turnedOff;
        std::optional<std::string> after;
    } cases[] = {
        {true, std::nullopt, true, "1"},
        {true, "0", true, "1"},
        {false, std::nullopt, false, std::nullopt},
        {false, "1", false, "1"},  // the user's own choice stays
    };
    // Each row sets or unsets the variable first, because an earlier row's call may have left it
    // at "1".
    for (const Case& c : cases) {
        if (c.before) {
            setenv(kWebSandboxOffVariable, c.before->c_str(), 1);
        } else {
            unsetenv(kWebSandboxOffVariable);
        }
        EXPECT_EQ(TurnWebSandboxOffForRoot(c.runningAsRoot), c.turnedOff) << c.runningAsRoot;
        EXPECT_EQ(Variable(), c.after) << c.runningAsRoot << " " << c.before.value_or("unset");
    }
}

}  // namespace
}  // namespace kestrova
