/*
 * Exercises zone mode, a per-user picture selection over the catalogue window. The steps are login
 * through a fake dialog, ticking cells on an editing grid, then submit, return, clear and leave.
 * The main grid, pager strip, category buttons, status panel and latest-uploads list are checked
 * after each step. The fake zone store keeps each user's selection under kUserSelectKey as
 * comma-terminated stems per category, with categories separated by "|". A username remembered in
 * the settings file logs the user in at start-up without the dialog. A last test checks the
 * grid-cell painter alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Marks.h"
#include "core/Texts.h"
#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "tests/support/MainWindowStateSetUp.h"
#include "tests/support/WindowFixture.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Category 0 has twelve cells; cell 3 is a caption. Category 1 has three pictures.
class ZoneModeTest : public testing::WindowFixture {
  protected:
    // Page 0 is built as "0\tP0|图0|2026,1\tP1|…" with cell 3 a caption; its second line marks
    // cells 1 and 2 as recent. Each category also gets a minimal feed file.
    ZoneModeTest() {
        Configuration("建筑|jz|.jpg,机械|jx|.jpg");
        std::string page;
        for (int i = 0; i < 12; ++i) {
            const std::string n = std::to_string(i);
            page += (i ? "," : "") + n + (i == 3 ? "\t分组" : "\tP" + n + "|图" + n + "|2026");
        }
        Document("qv/Page0.dat", page + "\r\n1,2\r\n");  // cells 1 and 2 are recent
        Document("qv/Page1.dat", "0\tQ0|乙|2026,1\tQ1|乙|2026,2\tQ2|乙|2026\r\n0\r\n");
        for (int c = 0; c < 2; ++c) {
            Document("qv/Changer" + std::to_string(c) + ".dat", "s\r\n1\r\nt\r\n0\r\n");
        }
    }
    // Writes LastUsername into the settings file at its default path, which start-up reads to log
    // the user in at once.
    void RememberUser(const std::string& user) {
        fs::create_directories(fs::path(SettingsFile::DefaultPath()).parent_path());
        std::ofstream(SettingsFile::DefaultPath(), std::ios::binary)
            << "[Kestrova]\r\nLastUsername=" << user << "\r\n";
    }
    // The user's stored selection string as the fake zone store holds it.
    std::string StoredSelection(const std::string& user) {
        return ports.zoneStore.Read(ZoneSection(user), kUserSelectKey);
    }
    // Left press on the editing grid's cell i.
    bool Tick(std::size_t i) {
        // The editing grid is four columns wide: cell i sits at column i % 4, row i / 4, so cell 9
        // is column 1, row 2.
        return state->Zone().SGSelfMouseDown(ZonePanel::MouseButton::Left, static_cast<int>(i % 4),
                                             static_cast<int>(i / 4));
    }
    // Whether cell i of category 0 is ticked, read from the catalogue's zone marks.
    bool Ticked(std::size_t i) { return IsMarked(state->CatalogueState().ZoneMarks[0], i); }
    std::vector<std::string> PictureGridTexts() {
        std::vector<std::string> texts;
        // Reads cells in the same four-column order, up to TextCount, so empty trailing cells are
        // left out.
        for (int i = 0; i < static_cast<int>(state->PictureGrid().SGMain().TextCount()); ++i) {
            texts.push_back(GbkToUtf8(state->PictureGrid().SGMain().Cell(i % 4, i / 4)));
        }
        return texts;
    }
    std::vector<std::string> PagerCaptions() {
        std::vector<std::string> captions;
        for (const StripButton& b : state->CategoryBar().PagerStrip().buttons()) {
            captions.push_back(GbkToUtf8(b.caption));
        }
        return captions;
    }
    // Index 2 is the zone button; the button at the same index in SoftCategoryButtons has its own
    // caption, checked separately.
    const StripButton& ZoneButton() { return state->CategoryBar().CategoryButtons()[2]; }
    const StripButton& ZoneTwin() { return state->CategoryBar().SoftCategoryButtons()[2]; }
};

// No user is set on the fake login, so the dialog ends without a login. The button, pager, status
// panel and session keep their normal state.
TEST_F(ZoneModeTest, ACancelledLoginChangesNothing) {
    MainWindowState& window = StartWindow();
    window.BtnCateClick(2);  // the zone button
    EXPECT_EQ(ports.zoneLogin.shown, 1);
    EXPECT_FALSE(window.Zone().ZoneMode());
    EXPECT_EQ(GbkToUtf8(ZoneButton().caption), "进入自选专区");
    EXPECT_EQ(PagerCaptions(), (std::vector<std::string>{"全部", "第1页"}));
    EXPECT_EQ(window.Frame().StatusPanel(1), "");
    EXPECT_EQ(window.Session().ZoneUser(), "");
}

TEST_F(ZoneModeTest, EditSubmitReturnAndLeaveWalkTheStates) {
    MainWindowState& window = StartWindow();
    ports.zoneLogin.user = "alice";
    window.BtnCateClick(2);

    // Nothing chosen yet: editing at once, with the four editing buttons on the pager strip.
    EXPECT_TRUE(window.Zone().ZoneMode());
    // With no stored selection, the login goes straight to editing and the wheel is routed to the
    // zone grid.
    EXPECT_TRUE(window.Zone().Editing());
    EXPECT_EQ(window.FormMouseWheelDown(), MainWindowState::WheelTarget::ZoneGrid);
    EXPECT_EQ(GbkToUtf8(window.Frame().StatusPanel(1)), "欢迎您， alice");
    EXPECT_EQ(GbkToUtf8(ZoneButton().caption), "退出专区");
    EXPECT_TRUE(ZoneButton().red && ZoneButton().bold);
    EXPECT_EQ(GbkToUtf8(ZoneTwin().caption), "退出专区");
    EXPECT_TRUE(ZoneTwin().bold);
    // Expected editing buttons: tags 0, 0, 1, 2, and left and width leaving a gap between buttons.
    // All are in group 0 at top 8.
    const struct {
        const char* caption;
        StripHandler handler;
        int tag, left, width;
    } buttons[] = {{"增减我的图片", StripHandler::BtnSelectModifyClick, 0, 10, 90},
                   {"全部清除", StripHandler::BtnSelectClearClick, 0, 110, 60},
                   {"提交修改", StripHandler::BtnSelectSubmitClick, 1, 180, 60},
                   {"取消返回", StripHandler::BtnSelectReturnClick, 2, 260, 60}};
    ASSERT_EQ(window.CategoryBar().PagerStrip().size(), std::size(buttons));
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const StripButton& b = window.CategoryBar().PagerStrip()[i];
        EXPECT_EQ(GbkToUtf8(b.caption), buttons[i].caption);
        EXPECT_EQ(b.handler, buttons[i].handler) << buttons[i].caption;
        EXPECT_EQ(b.tag, buttons[i].tag) << buttons[i].caption;
        EXPECT_EQ(b.left, buttons[i].left) << buttons[i].caption;
        EXPECT_EQ(b.width, buttons[i].width) << buttons[i].caption;
        EXPECT_EQ(b.group, 0);
        EXPECT_EQ(b.top, 8);
    }
    // The editing grid lists every cell of the category, captions included, without paging.
    EXPECT_EQ(window.Zone().SGSelf().TextCount(), 12u) << "the whole category, no pages";

    // Ticks in the order 9, 2, 5; a caption, a place past the last cell and a right press
    // change nothing; a double press leaves a tick as it was.
    for (const std::size_t i : {9, 2, 5}) {
        // Presses land in the order 9, 2, 5; the submit below shows the stored order does not
        // follow it.
        EXPECT_TRUE(Tick(i)) << i;
    }
    // A caption cell cannot be ticked, column −1 is off the grid, and only the left button ticks;
    // each returns false.
    EXPECT_FALSE(Tick(3)) << "a caption cell";
    EXPECT_FALSE(window.Zone().SGSelfMouseDown(ZonePanel::MouseButton::Left, -1, 0));
    EXPECT_FALSE(window.Zone().SGSelfMouseDown(ZonePanel::MouseButton::Right, 0, 0));
    // The second press on cell 0 removes the tick the first one set.
    EXPECT_TRUE(Tick(0) && Tick(0));
    EXPECT_FALSE(Ticked(0));
    window.Zone().BtnSelectModifyClick();  // does nothing while editing
    EXPECT_TRUE(Ticked(9));

    // Submit stores stems in cell order: 9, 2, 5 become "P2,P5,P9,", and "|" closes off category
    // 1's empty part. Latest uploads keep only chosen recent cells: of recent 1 and 2, only 2.
    window.Zone().BtnSelectSubmitClick();
    EXPECT_FALSE(window.Zone().Editing()) << "viewing";
    EXPECT_EQ(window.CatalogueState().ZoneList[0], TextList::from({"P2", "P5", "P9"}));
    EXPECT_EQ(StoredSelection("alice"), "P2,P5,P9,|");
    EXPECT_EQ(PictureGridTexts(),
              (std::vector<std::string>{"2\tP2|图2|2026", "5\tP5|图5|2026", "9\tP9|图9|2026"}));
    ASSERT_EQ(window.LatestUploads().TopList().size(), 1u) << "only chosen pictures are listed";
    EXPECT_EQ(window.LatestUploads().TopList()[0].number, "2");

    // "取消返回" does not take the ticks; the next "增减我的图片" starts from the selection.
    window.Zone().BtnSelectClearClick();  // does nothing while viewing
    EXPECT_TRUE(Ticked(9));
    // Re-entering editing rebuilds the ticks from the submitted selection, so the tick on cell 1
    // made before "取消返回" is gone.
    window.Zone().BtnSelectModifyClick();
    EXPECT_TRUE(window.Zone().Editing());
    EXPECT_TRUE(Tick(1));
    window.Zone().BtnSelectReturnClick();
    EXPECT_FALSE(window.Zone().Editing());
    EXPECT_EQ(PictureGridTexts().size(), 3u);
    window.Zone().BtnSelectModifyClick();
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Ticked(2) && Ticked(5) && Ticked(9));

    // "全部清除" then "提交修改": an empty selection, saved so, one empty row shown.
    window.Zone().BtnSelectClearClick();
    // After clearing, the stored value is just "|", and the main grid keeps one empty row instead
    // of none.
    window.Zone().BtnSelectSubmitClick();
    EXPECT_TRUE(window.CatalogueState().ZoneList[0].empty());
    EXPECT_EQ(StoredSelection("alice"), "|");
    EXPECT_EQ(window.PictureGrid().SGMain().RowCount(), 1);
    EXPECT_EQ(window.PictureGrid().SGMain().TextCount(), 0u);

    // Leaving: No keeps everything; Yes goes back to the whole category.
    MainWindowStateSetUp::CatalogueOf(window).ZoneList[1] = TextList::from({"Q1"});
    // Answering No keeps zone mode and the four editing buttons.
    ports.messages.answerYes = false;
    window.BtnCateClick(2);
    ASSERT_EQ(ports.messages.questions.size(), 1u);
    EXPECT_EQ(GbkToUtf8(ports.messages.questions[0]), "确认退出吗?");
    EXPECT_TRUE(window.Zone().ZoneMode());
    EXPECT_EQ(window.CategoryBar().PagerStrip().size(), 4u);
    // Yes restores the normal captions, the pager, all twelve cells and both recent rows.
    ports.messages.answerYes = true;
    window.BtnCateClick(2);
    EXPECT_FALSE(window.Zone().ZoneMode());
    EXPECT_TRUE(window.CatalogueState().ZoneList[1].empty()) << "every category's list is emptied";
    EXPECT_EQ(window.Session().ZoneUser(), "");
    EXPECT_EQ(window.Frame().StatusPanel(1), "");
    EXPECT_EQ(GbkToUtf8(ZoneButton().caption), "进入自选专区");
    EXPECT_FALSE(ZoneButton().red || ZoneButton().bold);
    EXPECT_EQ(GbkToUtf8(ZoneTwin().caption), "自选专区");
    EXPECT_EQ(PagerCaptions(), (std::vector<std::string>{"全部", "第1页"}));
    EXPECT_EQ(PictureGridTexts().size(), 12u);
    EXPECT_EQ(window.LatestUploads().TopList().size(), 2u);
    EXPECT_TRUE(ports.messages.errors.empty());
}

// "确认退出吗?": only No keeps zone mode; Yes and the box's title-bar button leave it.
TEST_F(ZoneModeTest, EveryEndOfTheLeaveQuestionButNoLeavesZoneMode) {
    const struct {
        const char* end;
        bool yes, closed, leaves;
    } cases[] = {{"No", false, false, false},
                 {"Yes", true, false, true},
                 {"the title-bar button", false, true, true}};
    for (const auto& c : cases) {
        // Messages and the window are reset per case, so one case's question and login do not
        // carry into the next.
        ports.messages = {};
        state.reset();
        MainWindowState& window = StartWindow();
        ports.zoneLogin.user = "alice";
        window.BtnCateClick(2);
        ASSERT_TRUE(window.Zone().ZoneMode()) << c.end;
        ports.messages.answerYes = c.yes;
        // closeBox ends the question from the title bar, which leaves zone mode just as Yes does.
        ports.messages.closeBox = c.closed;
        window.BtnCateClick(2);
        ASSERT_EQ(ports.messages.questions.size(), 1u) << c.end;
        EXPECT_EQ(GbkToUtf8(ports.messages.questions[0]), "确认退出吗?");
        EXPECT_EQ(window.Zone().ZoneMode(), !c.leaves) << c.end;
        EXPECT_EQ(window.Session().ZoneUser(), c.leaves ? "" : "alice") << c.end;
    }
}

TEST_F(ZoneModeTest, ACategorySwitchInZoneModeViewsOrEdits) {
    MainWindowState& window = StartWindow();
    ports.zoneLogin.user = "bob";
    // A stored selection is shown in its own order, P7 before P1, unlike a submit, which orders by
    // cell.
    ports.zoneLogin.storedSelection = "P7,P1,|Q2,";
    window.BtnCateClick(2);
    EXPECT_FALSE(window.Zone().Editing()) << "a stored selection: viewing";
    EXPECT_EQ(PictureGridTexts(), (std::vector<std::string>{"7\tP7|图7|2026", "1\tP1|图1|2026"}))
        << "in the selection's order";
    window.BtnCateClick(1);
    EXPECT_FALSE(window.Zone().Editing());
    EXPECT_EQ(PictureGridTexts(), (std::vector<std::string>{"2\tQ2|乙|2026"}));
    // With category 0's list emptied, switching back finds nothing chosen there and opens editing
    // with all twelve cells.
    MainWindowStateSetUp::CatalogueOf(window).ZoneList[0].clear();
    window.BtnCateClick(0);
    EXPECT_TRUE(window.Zone().Editing()) << "nothing chosen in this category";
    EXPECT_EQ(window.Zone().SGSelf().TextCount(), 12u);
}

TEST_F(ZoneModeTest, ARememberedUserEntersZoneModeAtStartWithoutTheDialog) {
    const struct {
        const char* name;
        std::string stored;
        bool editing;
        std::size_t shown;
        std::size_t recentRows;  // the latest uploads list only chosen pictures, as after a switch
    } cases[] = {
        {"with a selection", "P4,P8,|", false, 2, 0},
        {"with a recent pick", "P2,P8,|", false, 2, 1},
        {"without one", "", true, 12, 0},
    };
    for (const auto& c : cases) {
        state.reset();
        // Each case starts from fresh ports and no window, stores carol's selection, then starts.
        // Recent cells 1 and 2 against P4,P8 give 0 rows, against P2,P8 give 1; an empty selection
        // opens editing.
        ports = testing::FakeWindowPorts();
        RememberUser("carol");
        ports.zoneStore.Write(ZoneSection("carol"), kUserSelectKey, c.stored);
        MainWindowState& window = StartWindow();
        EXPECT_EQ(ports.zoneLogin.shown, 0) << c.name;
        EXPECT_TRUE(window.Zone().ZoneMode()) << c.name;
        EXPECT_EQ(window.Zone().Editing(), c.editing) << c.name;
        EXPECT_EQ((c.editing ? window.Zone().SGSelf() : window.PictureGrid().SGMain()).TextCount(),
                  c.shown)
            << c.name;
        EXPECT_EQ(GbkToUtf8(window.Frame().StatusPanel(1)), "欢迎您， carol") << c.name;
        EXPECT_TRUE(ZoneButton().red && ZoneButton().bold) << c.name;
        EXPECT_EQ(window.LatestUploads().TopList().size(), c.recentRows) << c.name;
        EXPECT_EQ(window.LatestUploads().ListMain().size(), c.recentRows) << c.name;
    }

    // Leaving zone mode forgets the user at the close.
    ports.messages.answerYes = true;
    // With Yes answered, ChkSelfMouseDown leaves zone mode, so FormClose writes an empty
    // LastUsername.
    state->ChkSelfMouseDown();
    state->FormClose();
    SettingsFile saved(SettingsFile::DefaultPath());
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.Read("LastUsername"), "");
}

TEST_F(ZoneModeTest, AnUnreadableZoneFileAtStartShowsItsErrorAndStaysOutOfZoneMode) {
    RememberUser("dave");
    // A directory at the store's path makes reading MySelect.ini fail. Start-up shows one error
    // naming the file and carries on as if no user were remembered.
    fs::create_directories(ports.zoneStore.path());  // a folder where the file should be
    MainWindowState& window = StartWindow();
    ASSERT_EQ(ports.messages.errors.size(), 1u);
    EXPECT_NE(ports.messages.errors[0].find("MySelect.ini"), std::string::npos);
    EXPECT_FALSE(window.Zone().ZoneMode());
    EXPECT_EQ(window.Frame().StatusPanel(1), "");
    EXPECT_EQ(GbkToUtf8(ZoneButton().caption), "进入自选专区");
    EXPECT_EQ(window.PictureGrid().SGMain().TextCount(), 12u) << "the category is shown";
    EXPECT_EQ(window.LatestUploads().TopList().size(), 2u) << "with its latest uploads";

    // The user is not logged in: the zone button asks again, and the login reads the stored
    // selection, so a submit keeps the other categories' choices.
    EXPECT_EQ(window.Session().ZoneUser(), "");
    // With the directory gone the store can be written again. The login reads "P1,|Q2," back from
    // it, so the submit adds P5 to category 0 and keeps category 1's "Q2,".
    fs::remove(ports.zoneStore.path());
    ports.zoneStore.Write(ZoneSection("dave"), kUserSelectKey, "P1,|Q2,");
    ports.zoneLogin.user = "dave";
    ports.zoneLogin.storedSelection = StoredSelection("dave");
    window.BtnCateClick(2);
    EXPECT_EQ(ports.zoneLogin.shown, 1);
    // The login opens in viewing mode on the stored P1, so Modify is needed before ticking.
    window.Zone().BtnSelectModifyClick();
    EXPECT_TRUE(Tick(5));
    window.Zone().BtnSelectSubmitClick();
    EXPECT_EQ(StoredSelection("dave"), "P1,P5,|Q2,");
}

// The painter returns nothing for an empty record or one without a tab, and gray text for a
// caption. A picture shows "stem  title" in black. It is red when the query equals the stem or
// occurs in the title; a stem that only contains the query stays black. A ticked cell is red and
// bold. Numbers past the marks list count as unticked.
TEST(ZoneGridPainting, TicksCaptionsAndTheLastQuery) {
    // Only entry 1 is non-empty, so only the record numbered 1 is ticked.
    const std::optional<TextList> marks = TextList::from({"", "\xA1\xCC", ""});
    const std::string red = "r", black = "k", gray = "g";
    const struct {
        const char* name;
        std::string record;
        std::string query;
        std::optional<std::string> text;
        std::string colour;
        bool bold;
    } cases[] = {
        {"empty cell", "", "", std::nullopt, "", false},
        {"no tab", "P1|a|b", "", std::nullopt, "", false},
        {"caption", "3\t分组", "", "分组", gray, false},
        {"picture", "0\tP0|图|2026", "", "P0  图", black, false},
        {"no picture yet is still black", "2\tP2|图|-1", "", "P2  图", black, false},
        {"ticked", "1\tP1|图|2026", "", "P1  图", red, true},
        {"stem is the query", "0\tP0|图|2026", "P0", "P0  图", red, false},
        {"title holds the query", "0\tP0|春雨|2026", "雨", "P0  春雨", red, false},
        {"ticked and matching", "1\tP1|图|2026", "图", "P1  图", red, true},
        {"stem only holds the query", "0\tP01|x|2026", "P0", "P01  x", black, false},
        {"number past the marks", "9\tP9|图|2026", "", "P9  图", black, false},
    };
    for (const auto& c : cases) {
        // Record and query go in as GBK, the encoding the painter works on.
        const auto paint = PaintZoneGridCell(Utf8ToGbk(c.record), marks, Utf8ToGbk(c.query));
        ASSERT_EQ(paint.has_value(), c.text.has_value()) << c.name;
        if (!paint) {
            continue;
        }
        EXPECT_EQ(GbkToUtf8(paint->text), *c.text) << c.name;
        // Maps the colour to a letter so a failing case prints a name; any other colour prints
        // "?".
        const std::string colour = paint->colour == Rgb{255, 0, 0}       ? red
                                   : paint->colour == Rgb{0, 0, 0}       ? black
                                   : paint->colour == Rgb{128, 128, 128} ? gray
                                                                         : "?";
        EXPECT_EQ(colour, c.colour) << c.name;
        EXPECT_EQ(paint->bold, c.bold) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
