#include <gtest/gtest.h>

#include "net/HttpTransport.h"
#include "platform/ReadError.h"
#include "presentation/ErrorBoxText.h"
#include "presentation/EventGuard.h"
#include "tests/support/Fakes.h"

namespace kestrova {
namespace {

class EventGuardTest : public ::testing::Test {
  protected:
    testing::FakeMessages messages;
    testing::FakeLifetime lifetime;
    CloseRequest closeRequest;
    EventGuard guard{messages, lifetime, closeRequest};
};

TEST_F(EventGuardTest, AnErrorEndsTheHandlerShowsItsTextAndKeepsEarlierChanges) {
    int changed = 0;
    const bool ranToEnd = guard.Run([&] {
        changed = 1;
        throw ReadError("List index out of bounds (3)");
        changed = 2;  // never reached
    });
    EXPECT_FALSE(ranToEnd);
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_EQ(messages.errors[0], "List index out of bounds (3)");
    EXPECT_FALSE(guard.Busy());
}

TEST_F(EventGuardTest, AnyOtherErrorIsReportedTheSameWay) {
    guard.Run([] { throw std::runtime_error("disk full"); });
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_EQ(messages.errors[0], "disk full");
}

TEST_F(EventGuardTest, TheErrorBoxShowsOnlyTheBeginningAndTheEndOfAHugeText) {
    // What reading a feed's serial line of a million digits as a number reports.
    const std::string digits(1'000'000, '7');
    const std::string reason = "' is not a valid integer value";
    guard.Run([&] { throw ReadError("'" + digits + reason); });
    ASSERT_EQ(messages.errors.size(), 1u);
    const std::size_t half = kErrorBoxTextLimit / 2;
    EXPECT_EQ(messages.errors[0], "'" + std::string(half - 1, '7') + "..." +
                                      std::string(half - reason.size(), '7') + reason);
}

TEST_F(EventGuardTest, ATickRunsOnlyWhenNoOtherHandlerIsBusyOrItsDialogLetsTicksRun) {
    int ticks = 0;
    auto tick = [&] { ++ticks; };
    guard.Run([&] {
        // What the nested event loop does while this handler waits for a transfer.
        guard.TransferStarted();
        EXPECT_FALSE(guard.RunTick(tick));
        guard.TransferEnded();
        // The handler's message box stands open: no transfer, but the handler is not done.
        EXPECT_FALSE(guard.RunTick(tick));
        {
            // The download dialog stands open: the poll keeps going...
            const EventGuard::TicksMayRun dialogOpen(guard);
            EXPECT_TRUE(guard.RunTick(tick));
            // ...but not while one of the dialog's own actions runs.
            guard.Run([&] { EXPECT_FALSE(guard.RunTick(tick)); });
            guard.TransferStarted();
            EXPECT_FALSE(guard.RunTick(tick));
            guard.TransferEnded();
        }
        EXPECT_FALSE(guard.RunTick(tick));
    });
    EXPECT_EQ(ticks, 1);
    guard.RunTick([&] {
        // This tick's message box is open when the next tick comes due.
        EXPECT_FALSE(guard.RunTick(tick));
    });
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(guard.RunTick(tick));
    EXPECT_EQ(ticks, 2);
}

TEST_F(EventGuardTest, AnAbandonedOrGivenUpTransferEndsItsHandlerWithoutABox) {
    const std::function<void()> throws[] = {[] { throw TransferAbandoned(); },
                                            [] { throw TransferGaveWay(); }};
    for (const auto& transferEnds : throws) {
        int after = 0;
        EXPECT_FALSE(guard.Run([&] {
            transferEnds();
            ++after;  // never reached
        }));
        EXPECT_EQ(after, 0);
        EXPECT_TRUE(messages.errors.empty());
        EXPECT_FALSE(guard.Busy());
    }
}

TEST_F(EventGuardTest, OnceClosingOnlyTheCloseRuns) {
    int ran = 0;
    guard.Run([&] {
        guard.CloseRequested();  // a close arrives while this handler waits
        EXPECT_FALSE(guard.Run([&] { ++ran; })) << "the dialog's own action";
        EXPECT_FALSE(guard.RunTick([&] { ++ran; }));
        throw TransferAbandoned();
    });
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(guard.Run([&] { ++ran; }));
    EXPECT_TRUE(guard.RunClose([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(EventGuardTest, NoErrorBoxOnceTheProgramIsEnding) {
    guard.Run([&] {
        lifetime.EndProgram();
        throw ReadError("List index out of bounds (0)");
    });
    EXPECT_TRUE(messages.errors.empty());
    int ran = 0;
    EXPECT_FALSE(guard.Run([&] { ++ran; }));
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace kestrova
