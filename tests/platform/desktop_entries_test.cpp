/*
 * Tests reading desktop entries into a name, an Exec line and MIME types, and turning an Exec line
 * plus one file into an argument list that runs without a shell.
 */
#include <gtest/gtest.h>

#include "platform/DesktopEntries.h"

namespace kestrova {
namespace {

TEST(DesktopEntriesTest, ReadsApplicationsOnly) {
    // Only the [Desktop Entry] group counts: the Exec under the action group is ignored, a CRLF
    // line end is accepted, and the trailing semicolon adds no empty type.
    const auto viewer = ParseDesktopEntry(
        "[Desktop Entry]\r\nType=Application\nName=Viewer\nExec=viewer --new %U\n"
        "MimeType=image/jpeg;image/png;\n[Desktop Action x]\nExec=other\n");
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->name, "Viewer");
    EXPECT_EQ(viewer->exec, "viewer --new %U");
    EXPECT_EQ(viewer->mimeTypes, (std::vector<std::string>{"image/jpeg", "image/png"}));
    // An entry that is not an Application, has no Exec, or has NoDisplay=true gives no result.
    for (const char* text :
         {"[Desktop Entry]\nType=Link\nExec=x\n", "[Desktop Entry]\nType=Application\nName=n\n",
          "[Desktop Entry]\nType=Application\nExec=x\nNoDisplay=true\n"}) {
        EXPECT_FALSE(ParseDesktopEntry(text)) << text;
    }
}

TEST(DesktopEntriesTest, CommandsNeverGoThroughAShell) {
    const std::string file = "/home/u/.cache/kestrova/A1 $(rm -rf ~).jpg";
    struct Case {
        const char* exec;
        std::vector<std::string> command;
    } cases[] = {
        {"viewer %f", {"viewer", file}},
        {"viewer --new %U %i", {"viewer", "--new", file}},
        {"\"/opt/my viewer/bin\" -a", {"/opt/my viewer/bin", "-a", file}},
        {"view 100%% %F", {"view", "100%", file}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandFor({"v", c.exec, {}}, file), c.command) << c.exec;
    }
}

}  // namespace
}  // namespace kestrova
