/*
 * Checks FeedValidatorMemory, which remembers the cache validators of a fetched feed answer by
 * feed URL so that a later request for the same URL can carry them. Keep stores an answer's
 * validators only when IdentifiesVersion accepts them; otherwise For returns none afterwards.
 * AfterDecision keeps them after a poll decided Nothing or Merge and leaves none after a Reload.
 * Forget clears what is held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/FeedValidators.h"

namespace kestrova {
namespace {

const std::string kFeed0 = "http://a///qv/Changer0.dat";
// This URL differs from kFeed0 only in its host, and kFeed1 only in the feed's file name, so
// validators are looked up by the whole URL.
const std::string kFeed0Elsewhere = "http://b///qv/Changer0.dat";
const std::string kFeed1 = "http://a///qv/Changer1.dat";
const char* const kDate = "Thu, 04 Mar 2021 05:06:07 GMT";
// This time is one second before kDate and serves as the default Last-Modified, so a default
// answer carries a time that identifies its version.
const char* const kSecondBefore = "Thu, 04 Mar 2021 05:06:06 GMT";

FetchResult Answer(const std::string& url, const std::string& etag,
                   const std::string& lastModified = kSecondBefore,
                   const std::string& date = kDate) {
    FetchResult answer;
    answer.ok = true;
    answer.url = url;
    answer.validators = {etag, lastModified};
    answer.date = date;
    return answer;
}

// A Last-Modified, when present, must read and must be strictly earlier than the Date, with or
// without a tag. A tag alone is enough, and so is a time alone that is earlier than the Date. An
// answer with neither is not kept. The RFC 850 and asctime date forms read too.
TEST(FeedValidators, AnAnswerIsKeptOnlyWhenItsValidatorsIdentifyItsVersion) {
    struct Case {
        const char* name;
        std::string etag, lastModified, date;
        bool kept;
    } cases[] = {
        {"a tag alone", "\"t\"", "", "", true},
        {"a tag, changed a second before the answer", "\"t\"", kSecondBefore, kDate, true},
        {"a time alone, long before", "", "Wed, 03 Mar 2021 00:00:00 GMT", kDate, true},
        {"changed in the second of the answer", "\"t\"", kDate, kDate, false},
        {"changed after the answer's date", "", "Thu, 04 Mar 2021 05:06:08 GMT", kDate, false},
        {"a time but no date", "\"t\"", kSecondBefore, "", false},
        {"a time that does not read", "\"t\"", "yesterday", kDate, false},
        {"neither", "", "", kDate, false},
        {"the obsolete forms", "", "Thursday, 04-Mar-21 05:06:06 GMT", "Thu Mar  4 05:06:07 2021",
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdentifiesVersion(Answer(kFeed0, c.etag, c.lastModified, c.date)), c.kept)
            << c.name;
        FeedValidatorMemory memory;
        memory.Keep(Answer(kFeed0, c.etag, c.lastModified, c.date));
        // Keep must agree with IdentifiesVersion: an answer it rejects leaves nothing to send for
        // that URL.
        EXPECT_EQ(memory.For(kFeed0).empty(), !c.kept) << c.name;
    }
}

// One memory through a run of events, in order: after each, what a request for each URL
// would carry.
TEST(FeedValidators, ValidatorsGoOnlyWithTheFeedVersionTheyBelongTo) {
    const FetchResult loaded = Answer(kFeed0, "\"load\"");
    const FetchResult polled = Answer(kFeed0, "\"poll\"");
    const FetchResult merged = Answer(kFeed0, "\"merge\"");
    // This answer carries neither validator, as from a server that ignores them.
    const FetchResult ignoring = Answer(kFeed0, "", "");
    FetchResult notModified;
    notModified.ok = true;
    notModified.notModified = true;
    notModified.url = kFeed0;

    struct Step {
        const char* name;
        std::function<void(FeedValidatorMemory&)> event;
        CacheValidators feed0;  // what a request for category 0's feed at base URL a carries
    } steps[] = {
        {"at first nothing", [](FeedValidatorMemory&) {}, {}},
        {"a complete load keeps its feed", [&](FeedValidatorMemory& m) { m.Keep(loaded); },
         loaded.validators},
        {"a poll that found nothing to do keeps its newer answer",
         [&](FeedValidatorMemory& m) { m.AfterDecision(polled, PollAction::Nothing); },
         polled.validators},
        {"a merge keeps its answer",
         [&](FeedValidatorMemory& m) { m.AfterDecision(merged, PollAction::Merge); },
         merged.validators},
        {"a 304 is not an answer to keep",
         [&](FeedValidatorMemory& m) { m.Keep(notModified); },
         {}},
        {"a load again", [&](FeedValidatorMemory& m) { m.Keep(loaded); }, loaded.validators},
        {"a server that ignores validators sends none to keep",
         [&](FeedValidatorMemory& m) { m.AfterDecision(ignoring, PollAction::Merge); },
         {}},
        {"a load again", [&](FeedValidatorMemory& m) { m.Keep(loaded); }, loaded.validators},
        {"a reload's decision leaves it to the reload",
         [&](FeedValidatorMemory& m) { m.AfterDecision(polled, PollAction::Reload); },
         {}},
        {"a load again", [&](FeedValidatorMemory& m) { m.Keep(loaded); }, loaded.validators},
        {"a load starts by forgetting", [](FeedValidatorMemory& m) { m.Forget(); }, {}},
    };
    // One memory runs through every step, so each expectation depends on the steps before it. A
    // load after each clearing step shows that the clear does not stop later keeping.
    FeedValidatorMemory memory;
    for (const Step& step : steps) {
        step.event(memory);
        EXPECT_EQ(memory.For(kFeed0), step.feed0) << step.name;
        EXPECT_TRUE(memory.For(kFeed0Elsewhere).empty()) << step.name << ": another base URL";
        EXPECT_TRUE(memory.For(kFeed1).empty()) << step.name << ": another category";
    }
}

}  // namespace
}  // namespace kestrova
