#include <gtest/gtest.h>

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
    EventGuard guard{messages, lifetime};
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

TEST_F(EventGuardTest, TheErrorBoxShowsOnlyTheBeginningOfAHugeText) {
    // What reading a feed's serial line of a million digits as a number reports.
    const std::string digits(1'000'000, '7');
    guard.Run([&] { throw ReadError("'" + digits + "' is not a valid integer value"); });
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_EQ(messages.errors[0], "'" + std::string(kErrorBoxTextLimit - 1, '7') + "...");
}

TEST_F(EventGuardTest, ATickIsSkippedDuringATransferOrAnotherTickButNotBesideADialog) {
    int ticks = 0;
    auto tick = [&] { ++ticks; };
    guard.Run([&] {
        // What the nested event loop does while this handler waits for a transfer.
        guard.TransferStarted();
        EXPECT_FALSE(guard.RunTick(tick));
        guard.TransferEnded();
        // A modal dialog of the click stands open: the poll keeps going.
        EXPECT_TRUE(guard.RunTick(tick));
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
