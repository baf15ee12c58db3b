#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/PageUserActions.h"

namespace kestrova {
namespace {

// A clock the test sets by hand.
struct ManualClock : ClockPort {
    std::int64_t TickMs() const override { return now; }
    std::int64_t now = 1'000'000;
};

// One thing that happens to the browsers, at a time after the start of the case.
struct Step {
    enum Kind { Act, Download } kind;
    int browser;
    std::int64_t atMs;
};

TEST(PageUserActionsTest, ADownloadGoesOutOnlyJustAfterAnActionInItsPageAndOncePerAction) {
    constexpr std::int64_t kLife = PageUserActions::kActivationLifespanMs;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> handedOn;  // one answer per download, in order
    };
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
            clock.now = start + step.atMs;
            if (step.kind == Step::Act) {
                actions.UserActed(step.browser);
            } else {
                answers.push_back(actions.MayHandOnDownload(step.browser));
            }
        }
        EXPECT_EQ(answers, c.handedOn) << c.what;
    }
}

}  // namespace
}  // namespace kestrova
