#include <gtest/gtest.h>

#include "net/ServerTable.h"
#include "presentation/CommandLine.h"

namespace kestrova {
namespace {

TEST(CommandLine, ReadsBothHostForms) {
    const CommandLine parsed = ParseCommandLine(
        {"kestrova", "--telecom-host", "127.0.0.1:8080", "--netcom-host=example.net", "-style"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.telecomHost, "127.0.0.1:8080");
    EXPECT_EQ(parsed.netcomHost, "example.net");
}

TEST(CommandLine, RefusesWhatIsNotAHost) {
    for (const char* bad :
         {"http://x", "a/b", "host:0", "host:70000", "a b", "evil.net/x?", "user@host", ""}) {
        const CommandLine parsed = ParseCommandLine({"kestrova", "--telecom-host", bad});
        EXPECT_NE(parsed.error, "") << bad;
        EXPECT_EQ(parsed.telecomHost, "") << bad;
    }
    EXPECT_NE(ParseCommandLine({"kestrova", "--netcom-host"}).error, "");
}

TEST(HostChoice, CommandLineThenSavedThenPlaceholder) {
    const HostChoice both = ChooseHosts("a.net", "", "saved.net", "saved2.net:81");
    EXPECT_EQ(both.telecom, "a.net");
    EXPECT_EQ(both.netcom, "saved2.net:81");
    const HostChoice garbage = ChooseHosts("", "", "x y", "\x01");
    EXPECT_EQ(garbage.telecom, kDefaultTelecomHost);
    EXPECT_EQ(garbage.netcom, kDefaultNetcomHost);
}

TEST(ServerTableTest, EachNetworkHoldsThreeEqualEntriesEndingInThreeSlashes) {
    const ServerTable table("t.net", "n.net:81");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.At(i), "http://t.net///");
        EXPECT_EQ(table.At(i + 3), "http://n.net:81///");
    }
    EXPECT_THROW(table.At(6), std::exception);
    EXPECT_THROW(table.At(-1), std::exception);
}

}  // namespace
}  // namespace kestrova
