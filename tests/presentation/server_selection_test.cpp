/*
 * Tests ServerSelection, whose network buttons and library radios on the library and software tabs
 * set a shared server index. Each Panel gives it its own index, table, transport and clock. The
 * tests click handlers through member pointers, then read the index, the logo picture, each tab's
 * control state and the change counter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/CurlTransport.h"
#include "presentation/ServerSelection.h"
#include "tests/support/Fakes.h"

namespace kestrova {
namespace {

using Click = void (ServerSelection::*)();

// The panel over a server index of its own; nothing here reaches a server.
struct Panel {
    // Members are built in declaration order, so index, table, transport and clock exist before
    // selection is given them. The tests read index after clicks to see where the selection moved
    // it.
    explicit Panel(std::int32_t start,
                   ServerSelection::TabControls libraryTab = ServerSelection::TabControls())
        : index(start), selection(index, table, transport, clock, libraryTab) {}
    std::int32_t index;
    ServerTable table{"127.0.0.1:1", "127.0.0.1:1"};
    CurlTransport transport;
    testing::FakeClock clock;
    ServerSelection selection;
};

struct SelectionCase {
    const char* name;
    std::int32_t startIndex;
    std::vector<Click> clicks;
    std::int32_t expectedIndex;
    int expectedLogo;
};

TEST(ServerSelection, ClicksMoveTheIndexByTheLibraryTabsControls) {
    using S = ServerSelection;
    // The index is three per network plus the library less one: the second network with library 2
    // gives 4. The logo is 1 on the first network and 0 on the second. On the software tab,
    // RadioButton6, 4 and 5 choose libraries 1, 2 and 3.
    const SelectionCase cases[] = {
        {"second network with library 2", 0, {&S::RadioButton2Click, &S::BtnCNCClick}, 4, 0},
        {"then library 3",
         0,
         {&S::RadioButton2Click, &S::BtnCNCClick, &S::RadioButton3Click},
         5,
         0},
        {"back to the first network keeps library 3",
         0,
         {&S::BtnCNCClick, &S::RadioButton3Click, &S::BtnCMCCClick},
         2,
         1},
        {"library 1 on the second network", 0, {&S::BtnCNCClick, &S::RadioButton1Click}, 3, 0},
        // The software tab's controls are its own, but the handlers read the library tab's.
        {"software network button alone does not change the library tab's network",
         0,
         {&S::BtnCNCSoftClick, &S::RadioButton4Click},
         1,
         0},
        {"software first network uses the library tab's radio",
         0,
         {&S::RadioButton3Click, &S::BtnCMCCSoftClick},
         2,
         1},
        {"software library 3 on the library tab's second network",
         0,
         {&S::BtnCNCClick, &S::RadioButton5Click},
         5,
         0},
        {"software library 1", 4, {&S::RadioButton6Click}, 0, 1},
    };
    for (const SelectionCase& c : cases) {
        Panel panel(c.startIndex);
        for (Click click : c.clicks) {
            (panel.selection.*click)();
        }
        EXPECT_EQ(panel.index, c.expectedIndex) << c.name;
        EXPECT_EQ(panel.selection.LogoPicture(), c.expectedLogo) << c.name;
    }
}

TEST(ServerSelection, NetworkButtonKeepsTheIndexWhenNoLibraryIsSelected) {
    // Library 0 means no radio is down: the network button flips cmccDown but leaves the index at
    // 2.
    Panel panel(2, {.cmccDown = true, .library = 0});
    panel.selection.BtnCNCClick();
    EXPECT_EQ(panel.index, 2);
    EXPECT_FALSE(panel.selection.LibraryTab().cmccDown);
}

TEST(ServerSelection, TabsKeepTheirOwnButtonStates) {
    Panel panel(0);
    ServerSelection& selection = panel.selection;
    // The software tab's clicks change only its own controls; the library tab keeps its starting
    // cmccDown and library 1.
    selection.BtnCNCSoftClick();
    selection.RadioButton5Click();
    EXPECT_TRUE(selection.LibraryTab().cmccDown);
    EXPECT_EQ(selection.LibraryTab().library, 1);
    EXPECT_FALSE(selection.SoftwareTab().cmccDown);
    EXPECT_EQ(selection.SoftwareTab().library, 3);
}

TEST(ServerSelection, EveryHandlerMovesTheChangeCountEvenWhenItThrows) {
    using S = ServerSelection;
    Panel panel(0);
    const Click clicks[] = {&S::BtnCMCCClick,
                            &S::BtnCNCClick,
                            &S::RadioButton1Click,
                            &S::RadioButton2Click,
                            &S::RadioButton3Click,
                            &S::BtnCMCCSoftClick,
                            &S::BtnCNCSoftClick,
                            &S::RadioButton6Click,
                            &S::RadioButton4Click,
                            &S::RadioButton5Click,
                            &S::StartUp};
    // Every handler, StartUp included, must move the counter by itself, so the count is read
    // afresh before each one.
    for (Click click : clicks) {
        const unsigned before = panel.selection.Changes();
        (panel.selection.*click)();
        EXPECT_NE(panel.selection.Changes(), before);
    }
    const unsigned before = panel.selection.Changes();
    // Port 1 on loopback refuses the connection: the speed test throws.
    EXPECT_THROW(panel.selection.SpeedButton4Click(), std::exception);
    // The counter moved even though the handler left by an exception.
    EXPECT_NE(panel.selection.Changes(), before);
}

}  // namespace
}  // namespace kestrova
