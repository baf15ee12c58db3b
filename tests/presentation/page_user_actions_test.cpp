/*
 * Checks the gate PageUserActions puts on downloads and message boxes, using a hand-set clock so
 * each time in a case is an exact offset from one start. Each case is a list of steps run against
 * a fresh PageUserActions, so no click, use or silencing carries between cases. The answers are
 * compared in order with the expected list. A download needs a click in the same browser within
 * kActivationLifespanMs and uses that click up. A box needs the same recent click on the shown
 * tab, does not use it up, and stops for good for a page that asks too often.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/PageUserActions.h"

namespace kestrova {
namespace {

// A clock the test sets by hand.
struct ManualClock : ClockPort {
    // Returns whatever the test last wrote to now, so time moves only when a step sets it.
    std::int64_t TickMs() const override { return now; }
    std::int64_t now = 1'000'000;
};

// One thing that happens to the browsers, at a time after the start of the case.
struct Step {
    // Act becomes a call to UserActed and Download a call to MayHandOnDownload; browser is passed
    // as it stands, including the out-of-range 7 and -1.
    enum Kind { Act, Download } kind;
    int browser;
    std::int64_t atMs;
};

TEST(PageUserActionsTest, ADownloadGoesOutOnlyJustAfterAnActionInItsPageAndOncePerAction) {
    // The bound is inclusive: a download at exactly kLife after the click is handed on, one at
    // kLife + 1 is not.
    constexpr std::int64_t kLife = PageUserActions::kActivationLifespanMs;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> handedOn;  // one answer per download, in order
    };
    // Browser 0 is never granted, browsers 1 to 6 are, and 7 and -1 are refused. A download uses
    // up its click, so two clicks with no download between still give only one, while a fresh
    // click 2 s later gives another.
    const Case cases[] = {
        {"no action: a script's or an attachment's download", {{Step::Download, 1, 0}}, {false}},
        {"just after a click", {{Step::Act, 1, 0}, {Step::Download, 1, 40}}, {true}},
        {"at the end of the moment", {{Step::Act, 2, 0}, {Step::Download, 2, kLife}}, {true}},
        {"past it", {{Step::Act, 2, 0}, {Step::Download, 2, kLife + 1}}, {false}},
        {"a page that loops gets one per click",
         {{Step::Act, 1, 0},
          {Step::Download, 1, 10},
          {Step::Download, 1, 20},
          {Step::Download, 1, 30}},
         {true, false, false}},
        {"two clicks before the downloads still count as the last one",
         {{Step::Act, 1, 0},
          {Step::Act, 1, 100},
          {Step::Download, 1, 200},
          {Step::Download, 1, 300}},
         {true, false}},
        {"a new click gives a new one",
         {{Step::Act, 1, 0},
          {Step::Download, 1, 10},
          {Step::Act, 1, 2000},
          {Step::Download, 1, 2010}},
         {true, true}},
        {"a click in another page gives nothing",
         {{Step::Act, 1, 0}, {Step::Download, 3, 10}, {Step::Download, 1, 20}},
         {false, true}},
        {"the counter page never", {{Step::Act, 0, 0}, {Step::Download, 0, 10}}, {false}},
        {"page 6 as the others", {{Step::Act, 6, 0}, {Step::Download, 6, 10}}, {true}},
        {"no such browser",
         {{Step::Act, 7, 0}, {Step::Download, 7, 10}, {Step::Download, -1, 10}},
         {false, false}},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        const std::int64_t start = clock.now;
        PageUserActions actions(clock);
        std::vector<bool> answers;
        for (const Step& step : c.steps) {
            // Steps carry offsets, not absolute times, so each one is placed at start plus atMs
            // before its call.
            clock.now = start + step.atMs;
            if (step.kind == Step::Act) {
                actions.UserActed(step.browser);
            } else {
                answers.push_back(actions.MayHandOnDownload(step.browser));
            }
        }
        // c.what names the failing case, since every case shares this one check.
        EXPECT_EQ(answers, c.handedOn) << c.what;
    }
}

TEST(PageUserActionsTest, ABoxShowsOnlyOnTheShownPageJustAfterAnActionAndNotWhenItKeepsAsking) {
    constexpr std::int64_t kLife = PageUserActions::kActivationLifespanMs;
    struct Ask {
        enum Kind { Act, Box, HiddenBox } kind;  // HiddenBox: asked while another tab is shown
        int browser;
        std::int64_t atMs;
    };
    struct Case {
        const char* what;
        std::vector<Ask> steps;
        std::vector<bool> shown;  // one answer per box asked for, in order
    };
    // In the silencing case, four boxes asked within 30 ms of one click get true, true, true,
    // false, and the page stays refused after a new click a minute later. Refused asks count
    // toward the same limit, while one box per click four seconds apart never trips it.
    const Case cases[] = {
        {"asked by itself, as a page loads", {{Ask::Box, 1, 0}}, {false}},
        {"just after a click", {{Ask::Act, 1, 0}, {Ask::Box, 1, 40}}, {true}},
        {"a box after a box, for the same click",
         {{Ask::Act, 1, 0}, {Ask::Box, 1, 40}, {Ask::Box, 1, 900}},
         {true, true}},
        {"at the end of the moment", {{Ask::Act, 2, 0}, {Ask::Box, 2, kLife}}, {true}},
        {"past it", {{Ask::Act, 2, 0}, {Ask::Box, 2, kLife + 1}}, {false}},
        {"its tab no longer shown", {{Ask::Act, 1, 0}, {Ask::HiddenBox, 1, 40}}, {false}},
        {"a click in another page", {{Ask::Act, 2, 0}, {Ask::Box, 1, 40}}, {false}},
        {"the counter page never", {{Ask::Act, 0, 0}, {Ask::Box, 0, 10}}, {false}},
        {"a page that keeps asking is silenced for good",
         {{Ask::Act, 3, 0},
          {Ask::Box, 3, 10},
          {Ask::Box, 3, 20},
          {Ask::Box, 3, 30},
          {Ask::Box, 3, 40},
          {Ask::Act, 3, 60000},
          {Ask::Box, 3, 60010}},
         {true, true, true, false, false}},
        {"asks that were refused count too",
         {{Ask::Box, 3, 0},
          {Ask::Box, 3, 100},
          {Ask::Box, 3, 200},
          {Ask::Box, 3, 300},
          {Ask::Act, 3, 400},
          {Ask::Box, 3, 410}},
         {false, false, false, false, false}},
        {"one box per click, a click every few seconds, is no asking",
         {{Ask::Act, 1, 0},
          {Ask::Box, 1, 10},
          {Ask::Act, 1, 4000},
          {Ask::Box, 1, 4010},
          {Ask::Act, 1, 8000},
          {Ask::Box, 1, 8010},
          {Ask::Act, 1, 12000},
          {Ask::Box, 1, 12010},
          {Ask::Act, 1, 16000},
          {Ask::Box, 1, 16010}},
         {true, true, true, true, true}},
        {"silencing one page leaves the others",
         {{Ask::Box, 3, 0},
          {Ask::Box, 3, 1},
          {Ask::Box, 3, 2},
          {Ask::Box, 3, 3},
          {Ask::Act, 1, 10},
          {Ask::Box, 1, 20}},
         {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        const std::int64_t start = clock.now;
        PageUserActions actions(clock);
        std::vector<bool> answers;
        for (const Ask& step : c.steps) {
            clock.now = start + step.atMs;
            if (step.kind == Ask::Act) {
                actions.UserActed(step.browser);
            } else {
                // The second argument says whether the page's tab is shown: true for Box, false
                // for HiddenBox, which is refused even right after a click.
                answers.push_back(actions.MayShowBox(step.browser, step.kind == Ask::Box));
            }
        }
        EXPECT_EQ(answers, c.shown) << c.what;
    }
}

// Both gates read the same click but keep separate use: showing a box leaves the download free,
// and taking the download leaves boxes still allowed.
TEST(PageUserActionsTest, ABoxUsesNoDownloadAndADownloadNoBox) {
    ManualClock clock;
    PageUserActions actions(clock);
    actions.UserActed(1);
    EXPECT_TRUE(actions.MayShowBox(1, true));
    EXPECT_TRUE(actions.MayHandOnDownload(1)) << "the click still counts for its download";
    EXPECT_TRUE(actions.MayShowBox(1, true)) << "and the download took nothing from the boxes";
}

}  // namespace
}  // namespace kestrova
