#include <gtest/gtest.h>

#include "platform/ReadError.h"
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

TEST_F(EventGuardTest, ATickThatComesDueInsideAnotherHandlerIsSkipped) {
    int ticks = 0;
    guard.Run([&] {
        // What a nested event loop does while this handler waits for a transfer.
        EXPECT_FALSE(guard.RunTick([&] { ++ticks; }));
    });
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(guard.RunTick([&] { ++ticks; }));
    EXPECT_EQ(ticks, 1);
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
