#include <gtest/gtest.h>

#include "tests/support/ServedFolder.h"
#include "ui/ports/ModuleHttpTransport.h"

namespace kestrova {
namespace {

TEST(ModuleHttpTransportTest, TheModuleFromTheBuildTreeFetchesFromTheServer) {
    testing::ServedFolder catalogue;
    catalogue.Write("qv/config.xml", "a\r\nb\r\n");
    ModuleHttpTransport transport;
    HttpRequest request;
    request.url = "http://" + catalogue.host() + "///qv/config.xml";
    const HttpResponse response = transport.NewClient()->Get(request);
    EXPECT_EQ(response.status, 200) << response.error;
    EXPECT_EQ(response.body, "a\r\nb\r\n");
}

TEST(ModuleHttpTransportTest, WithoutItsModuleEveryRequestEndsWithoutAResponseAndSaysWhy) {
    testing::ServedFolder catalogue;
    catalogue.Write("qv/config.xml", "a\r\n");
    ModuleHttpTransport transport({QStringLiteral("/nonexistent/libkestrova_http.so")});
    HttpRequest request;
    request.url = "http://" + catalogue.host() + "///qv/config.xml";
    for (int i = 0; i < 2; ++i) {
        const HttpResponse response = transport.NewClient()->Get(request);
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.complete);
        EXPECT_NE(response.error.find("libkestrova_http.so is not installed"), std::string::npos)
            << response.error;
    }
    EXPECT_TRUE(catalogue.server().Requests().empty()) << "nothing reached the server";
}

}  // namespace
}  // namespace kestrova
