#include <gtest/gtest.h>

#include <vector>

#include "presentation/ServerSelection.h"

namespace kestrova {
namespace {

using Click = void (ServerSelection::*)();

struct SelectionCase {
    const char* name;
    std::int32_t startIndex;
    std::vector<Click> clicks;
    std::int32_t expectedIndex;
    int expectedLogo;
};

TEST(ServerSelection, ClicksMoveTheIndexByTheLibraryTabsControls) {
    using S = ServerSelection;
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
        std::int32_t index = c.startIndex;
        ServerSelection selection(index);
        for (Click click : c.clicks) {
            (selection.*click)();
        }
        EXPECT_EQ(index, c.expectedIndex) << c.name;
        EXPECT_EQ(selection.logoPicture, c.expectedLogo) << c.name;
    }
}

TEST(ServerSelection, NetworkButtonKeepsTheIndexWhenNoLibraryIsSelected) {
    std::int32_t index = 2;
    ServerSelection selection(index);
    selection.libraryTab.library = 0;
    selection.BtnCNCClick();
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(selection.libraryTab.cmccDown);
}

TEST(ServerSelection, TabsKeepTheirOwnButtonStates) {
    std::int32_t index = 0;
    ServerSelection selection(index);
    selection.BtnCNCSoftClick();
    selection.RadioButton5Click();
    EXPECT_TRUE(selection.libraryTab.cmccDown);
    EXPECT_EQ(selection.libraryTab.library, 1);
    EXPECT_FALSE(selection.softwareTab.cmccDown);
    EXPECT_EQ(selection.softwareTab.library, 3);
}

}  // namespace
}  // namespace kestrova
