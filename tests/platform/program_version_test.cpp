#include "platform/ProgramVersion.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace kestrova {
namespace {

// KESTROVA_PROJECT_VERSION is the project() version handed to this test by its own
// CMakeLists. The library receives the same number by a separate path (a definition on
// ProgramVersion.cpp only), so the comparison catches that path breaking: a literal left in
// the source, the definition dropped or pointing at another variable, a stale object.
TEST(ProgramVersionTest, IsTheProjectVersion) {
    EXPECT_EQ(ProgramVersion(), KESTROVA_PROJECT_VERSION);
}

// The server's version field takes four dot-separated numbers and nothing else.
TEST(ProgramVersionTest, HasTheFourNumberFormOfTheServer) {
    EXPECT_TRUE(std::regex_match(ProgramVersion(), std::regex(R"([0-9]+(\.[0-9]+){3})")))
        << ProgramVersion();
}

}  // namespace
}  // namespace kestrova
