/*
 * Checks how ModuleHttpTransport picks the loadable module that serves its HTTP requests, and what
 * every request answers when no candidate can be taken. Each test serves a folder through
 * testing::ServedFolder and sends a request through a client from NewClient(). When a module is
 * missing or refused, the test checks the exact error text, and the server's request log shows the
 * module was never called. When refused candidates come before the program's own module, the own
 * module is used, and one line on stderr names the refused ones and why.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ServedFolder.h"
#include "ui/modules/ProgramBuild.h"
#include "ui/ports/ModuleHttpTransport.h"

namespace kestrova {
namespace {

TEST(ModuleHttpTransportTest, TheModuleFromTheBuildTreeFetchesFromTheServer) {
    testing::ServedFolder catalogue;
    catalogue.Write("qv/config.xml", "a\r\nb\r\n");
    ModuleHttpTransport transport;
    HttpRequest request;
    // The body keeps its CRLF line ends, and the next check compares it byte for byte.
    request.url = "http://" + catalogue.host() + "///qv/config.xml";
    const HttpResponse response = transport.NewClient()->Get(request);
    // The streamed error is printed only when the check fails, so a load failure shows its reason.
    EXPECT_EQ(response.status, 200) << response.error;
    EXPECT_EQ(response.body, "a\r\nb\r\n");
}

TEST(ModuleHttpTransportTest, WithoutItsModuleEveryRequestEndsWithoutAResponseAndSaysWhy) {
    testing::ServedFolder catalogue;
    catalogue.Write("qv/config.xml", "a\r\n");
    // The only candidate path names no file, so nothing can be loaded.
    ModuleHttpTransport transport({QStringLiteral("/nonexistent/libkestrova_http.so")});
    HttpRequest request;
    request.url = "http://" + catalogue.host() + "///qv/config.xml";
    // Two requests, each through a new client, must both fail the same way and say why.
    for (int i = 0; i < 2; ++i) {
        const HttpResponse response = transport.NewClient()->Get(request);
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.complete);
        EXPECT_NE(response.error.find("libkestrova_http.so is not installed"), std::string::npos)
            << response.error;
    }
    // An empty request log means no request left the program.
    EXPECT_TRUE(catalogue.server().Requests().empty()) << "nothing reached the server";
}

// Modules that carry an HTTP module's table but not this program's interface or build
// (tests/ui/refused_http_module.cpp). Called, each would answer every request with "a refused
// module was called".
class RefusedModuleTest : public ::testing::Test {
  protected:
    RefusedModuleTest() {
        catalogue.Write("qv/config.xml", "a\r\n");
        request.url = "http://" + catalogue.host() + "///qv/config.xml";
    }

    testing::ServedFolder catalogue;
    HttpRequest request;
    // The phrase each refusal uses for what this program takes, such as "interface 1 of build "
    // followed by kProgramBuild.
    const std::string ours = std::string("interface 1 of build ") + kProgramBuild;
};

TEST_F(RefusedModuleTest, AModuleOfAnotherBuildOrInterfaceIsRefusedWithTheReasonAndNeverCalled) {
    const struct {
        const char* what;
        const char* path;
        std::string reason;
    } cases[] = {
        {"another build", REFUSED_HTTP_MODULE_OTHER_BUILD,
         "it was built for interface 1 of build 1.6.0.0+0123456789ab, and this program takes " +
             ours},
        {"another interface in its stamp", REFUSED_HTTP_MODULE_OTHER_INTERFACE,
         "it was built for interface 2 of build " + std::string(kProgramBuild) +
             ", and this program takes " + ours},
        {"only another interface's table", REFUSED_HTTP_MODULE_OTHER_TABLE,
         "it has no kestrova_http_module_v1, so it was built for another interface than this "
         "program's 1"},
    };
    // Each case gets its own transport whose only candidate is that case's module.
    for (const auto& c : cases) {
        ModuleHttpTransport transport({QString::fromUtf8(c.path)});
        for (int i = 0; i < 2; ++i) {
            const HttpResponse response = transport.NewClient()->Get(request);
            EXPECT_EQ(response.status, 0) << c.what;
            EXPECT_FALSE(response.complete) << c.what;
            // The whole error is checked: a fixed prefix, the module's path, " is refused: ", then
            // the case's reason.
            EXPECT_EQ(response.error, "the HTTP module could not be loaded: " +
                                          std::string(c.path) + " is refused: " + c.reason)
                << c.what;
        }
    }
    EXPECT_TRUE(catalogue.server().Requests().empty()) << "nothing reached the server";
}

TEST_F(RefusedModuleTest, TheProgramsOwnModuleIsStillTakenAfterRefusedOnes) {
    ::testing::internal::CaptureStderr();
    // The two refused modules come before the program's own, so both must be passed over before it
    // is taken.
    ModuleHttpTransport transport({QStringLiteral(REFUSED_HTTP_MODULE_OTHER_BUILD),
                                   QStringLiteral(REFUSED_HTTP_MODULE_OTHER_TABLE),
                                   QStringLiteral(KESTROVA_HTTP_MODULE)});
    const HttpResponse response = transport.NewClient()->Get(request);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(response.status, 200) << response.error;
    EXPECT_EQ(response.body, "a\r\n");
    // One stderr line names the module taken, then each refused one with its reason, joined by ";
    // " in candidate order.
    EXPECT_EQ(said, "kestrova: the HTTP module is taken from " KESTROVA_HTTP_MODULE
                    ", passing over: " REFUSED_HTTP_MODULE_OTHER_BUILD
                    " is refused: it was built for interface 1 of build 1.6.0.0+0123456789ab, "
                    "and this program takes " +
                        ours +
                        "; " REFUSED_HTTP_MODULE_OTHER_TABLE
                        " is refused: it has no kestrova_http_module_v1, so it was built "
                        "for another interface than this program's 1\n");
}

}  // namespace
}  // namespace kestrova
