/*
 * Checks the command-line layer from argument list to answer. ParseCommandLine fills a CommandLine
 * with the two hosts, the help and version flags and an error text. AnswerCommandLine turns that
 * result into text, an exit status and a stream, or into nothing when the program should go on to
 * run. ChooseHosts picks each network's host from the command line first, then the saved value,
 * then a default. The last test checks the six URLs ServerTable builds from two hosts.
 */
#include <gtest/gtest.h>

#include "net/ServerTable.h"
#include "platform/ProgramVersion.h"
#include "presentation/CommandLine.h"

namespace kestrova {
namespace {

TEST(CommandLine, ReadsBothHostForms) {
    // Both spellings are accepted: the value as the next argument, or after "=" in the same
    // argument. A host may carry a port.
    const CommandLine parsed = ParseCommandLine(
        {"kestrova", "--telecom-host", "127.0.0.1:8080", "--netcom-host=example.net"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.telecomHost, "127.0.0.1:8080");
    EXPECT_EQ(parsed.netcomHost, "example.net");
}

TEST(CommandLine, RefusesWhatIsNotAHost) {
    // The values are a scheme, a path, port 0, port 70000, a space, a query, user info and an
    // empty value. Each must set error and leave telecomHost empty, so a refused host is never
    // kept.
    for (const char* bad :
         {"http://x", "a/b", "host:0", "host:70000", "a b", "evil.net/x?", "user@host", ""}) {
        const CommandLine parsed = ParseCommandLine({"kestrova", "--telecom-host", bad});
        EXPECT_NE(parsed.error, "") << bad;
        EXPECT_EQ(parsed.telecomHost, "") << bad;
    }
    // A host option given last, with no value after it, is an error too.
    EXPECT_NE(ParseCommandLine({"kestrova", "--netcom-host"}).error, "");
}

// Qt has taken its own options out of the list by the time it is read, so whatever is left
// and not ours was mistyped.
TEST(CommandLine, RefusesWhatIsNotOurs) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"kestrova", "--telecom"}, "unknown option: --telecom"},
        {{"kestrova", "--telecom-host", "a.net", "-style"}, "unknown option: -style"},
        {{"kestrova", "a.net"}, "unexpected argument: a.net"},
        {{"kestrova", "--netcom-host=a.net", "--"}, "unknown option: --"},
    };
    for (const Case& c : cases) {
        // The message names the offending argument as typed. A lone "--" is not taken as an end of
        // options, and a bare word is not taken as a host.
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error) << c.arguments.back();
    }
}

// The first of --help/-h or --version/-v decides and stops the reading. Arguments after it, even
// bogus ones, set no error, so "-v --help" answers only the version.
TEST(CommandLine, HelpAndVersionEndTheReading) {
    struct Case {
        std::vector<std::string> arguments;
        bool help;
        bool version;
    } cases[] = {
        {{"kestrova", "--help"}, true, false},
        {{"kestrova", "-h", "--bogus"}, true, false},
        {{"kestrova", "--telecom-host", "a.net", "--version"}, false, true},
        {{"kestrova", "-v", "--help"}, false, true},
        {{"kestrova", "--telecom-host", "a.net"}, false, false},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.help, c.help) << c.arguments.back();
        EXPECT_EQ(parsed.version, c.version) << c.arguments.back();
        EXPECT_EQ(parsed.error, "") << c.arguments.back();
    }
}

TEST(CommandLine, AnswersHelpVersionAndErrorsWithoutRunning) {
    const std::string settings = "/home/u/.config/Kestrova/Kestrova.ini";
    // The designated initializer sets only help. The answer goes to standard output with status 0
    // and must name every option and the settings path it was given.
    const auto help = AnswerCommandLine({.help = true}, settings);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->exitStatus, 0);
    EXPECT_FALSE(help->toStandardError);
    for (const char* named : {"usage: kestrova", "--telecom-host", "--netcom-host", "--version",
                              "/home/u/.config/Kestrova/Kestrova.ini"}) {
        EXPECT_NE(help->text.find(named), std::string::npos) << named;
    }

    const auto version = AnswerCommandLine({.version = true}, settings);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->exitStatus, 0);
    EXPECT_FALSE(version->toStandardError);
    EXPECT_EQ(version->text, "kestrova " + ProgramVersion() + "\n");

    // An error is written to standard error with status 2. rfind(..., 0) == 0 tests a prefix: the
    // error line comes first, then the usage.
    const auto error = AnswerCommandLine(ParseCommandLine({"kestrova", "--bogus"}), settings);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->exitStatus, 2);
    EXPECT_TRUE(error->toStandardError);
    EXPECT_EQ(error->text.rfind("kestrova: unknown option: --bogus\nusage: kestrova", 0), 0u)
        << error->text;

    // A valid line with no help, version or error gets no answer, which means the program goes on
    // to run.
    EXPECT_FALSE(
        AnswerCommandLine(ParseCommandLine({"kestrova", "--netcom-host", "n.net"}), settings));
}

TEST(HostChoice, CommandLineThenSavedThenPlaceholder) {
    // Each network is chosen on its own. The command line gives telecom "a.net" over the saved
    // value. The netcom option is empty, so the saved "saved2.net:81" is used with its port kept.
    const HostChoice both = ChooseHosts("a.net", "", "saved.net", "saved2.net:81");
    EXPECT_EQ(both.telecom, "a.net");
    EXPECT_EQ(both.netcom, "saved2.net:81");
    // Saved values that fail the host check are not passed through; both fall back to the
    // defaults.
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
