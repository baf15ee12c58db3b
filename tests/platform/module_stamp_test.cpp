/*
 * Tests the refusal text for loading a module. ModuleRefusal compares a module's stamp with the
 * interface number and build string the program takes, and MissingTableRefusal explains a module
 * that lacks the expected table.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ModuleStamp.h"

namespace kestrova {
namespace {

constexpr char kBuild[] = "1.6.0.0+0123456789ab";

// An empty refusal means the module is taken. Builds must match as whole strings, so a prefix is
// refused, and a null build is printed as "(none)".
TEST(ModuleStampTest, OnlyTheProgramsInterfaceOfItsOwnBuildIsTaken) {
    struct Case {
        const char* what;
        ModuleStamp stamp;
        std::string refusal;
    } cases[] = {
        {"the program's own", {2, kBuild}, ""},
        {"another interface",
         {1, kBuild},
         "it was built for interface 1 of build 1.6.0.0+0123456789ab, and this program takes "
         "interface 2 of build 1.6.0.0+0123456789ab"},
        {"another build",
         {2, "1.6.0.0+ba9876543210"},
         "it was built for interface 2 of build 1.6.0.0+ba9876543210, and this program takes "
         "interface 2 of build 1.6.0.0+0123456789ab"},
        {"a build that is a prefix of the program's",
         {2, "1.6.0.0+0123"},
         "it was built for interface 2 of build 1.6.0.0+0123, and this program takes interface 2 "
         "of build 1.6.0.0+0123456789ab"},
        {"no build at all",
         {2, nullptr},
         "it was built for interface 2 of build (none), and this program takes interface 2 of "
         "build 1.6.0.0+0123456789ab"},
    };
    for (const Case& c : cases) {
        // The expected interface and build come from the arguments, here 2 and kBuild, and both
        // appear in the refusal text.
        EXPECT_EQ(ModuleRefusal(c.stamp, 2, kBuild), c.refusal) << c.what;
    }
}

TEST(ModuleStampTest, AModuleWithoutTheTableSaysItsInterfaceIsAnother) {
    EXPECT_EQ(MissingTableRefusal("kestrova_http_module_v1", 1),
              "it has no kestrova_http_module_v1, so it was built for another interface than this "
              "program's 1");
}

}  // namespace
}  // namespace kestrova
