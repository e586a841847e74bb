// The engine's exceptions and the timer pool, on a fake clock.

#include "editor/QedExceptions.h"
#include "editor/TimerPool.h"

#include <gtest/gtest.h>

using namespace qed;

namespace {

TEST(QedExceptions, CarryTheirMessagesAndCodesAndFormOneFamily) {
    EXPECT_STREQ(EInvalidLineOrPara().what(), "Invalid line or paragraph index");
    EXPECT_STREQ(EInvalidLineOrCol().what(), "Invalid line or column");
    EXPECT_STREQ(EInvalidFontParam().what(),
                 "Invalid font assignemnt. Font must be a TFont or TQedFixedFont");
    // An editor error built from a code keeps that code, and what() returns the message
    // ErrorMessage gives for it.
    const EEditorError e(kErrCannotJoin);
    EXPECT_EQ(e.Code(), kErrCannotJoin);
    EXPECT_STREQ(e.what(), ErrorMessage(kErrCannotJoin));
    // Each throw is caught as its base class, which checks the exception hierarchy.
    EXPECT_THROW(throw EDuplicateCommand(), ECmdProcessorError);
    EXPECT_THROW(throw ENoControllerAssigned(), EControllerError);
    EXPECT_THROW(throw EInvalidLineOrCol(), EEditorError);
    EXPECT_THROW(throw EInvalidFixedFont(), EQedException);
}

// now is the fake clock, starting at 1000. running holds the interval last started, or 0 once
// stopped. refuse makes Start report failure.
class FakeTimer : public TQedPlatformTimer {
public:
    std::uint32_t now = 1000;
    std::uint32_t running = 0;
    bool refuse = false;
    bool Start(std::uint32_t ms) override {
        if (refuse) return false;
        running = ms;
        return true;
    }
    void Stop() override { running = 0; }
    std::uint32_t TickCount() const override { return now; }
};

// Adding the 500 ms trigger starts the timer at 500. The 20 ms trigger lowers it to the 55 ms
// floor rather than to 20. After 60 ms only the fast trigger fires, with 60. After 440 more ms
// both fire with 500, slow first. Removing the fast trigger restores 500, and disabling the slow
// one stops the timer.
TEST(TimerPool, RunsAtTheShortestDueTimeButNotBelow55ms) {
    FakeTimer timer;
    TQedTimerPool pool(timer);
    std::vector<std::pair<int, std::uint32_t>> fired, all;
    pool.OnAllTriggers = [&](int h, std::uint32_t e) { all.emplace_back(h, e); };
    const int slow = pool.Add(500, [&](int h, std::uint32_t e) { fired.emplace_back(h, e); });
    EXPECT_EQ(timer.running, 500u);
    const int fast = pool.Add(20, [&](int h, std::uint32_t e) { fired.emplace_back(h, e); });
    EXPECT_EQ(timer.running, 55u);

    timer.now += 60;
    pool.Tick();
    EXPECT_EQ(fired, (std::vector<std::pair<int, std::uint32_t>>{{fast, 60}}));
    // OnAllTriggers receives the same handle and value as the trigger's own callback.
    EXPECT_EQ(all, fired);
    timer.now += 440;
    pool.Tick();
    EXPECT_EQ(fired.back(), (std::pair<int, std::uint32_t>{fast, 500}));
    EXPECT_EQ(fired[fired.size() - 2], (std::pair<int, std::uint32_t>{slow, 500}));

    pool.Remove(fast);
    EXPECT_EQ(timer.running, 500u);
    pool.SetEnabled(slow, false);
    EXPECT_EQ(timer.running, 0u);
}

// The third argument to Add makes the trigger one-shot. It fires at 100 ms, is then removed, so
// the second Tick fires nothing and the timer is stopped.
TEST(TimerPool, OneShotTriggersGoAfterFiringAndRefusalsRaise) {
    FakeTimer timer;
    TQedTimerPool pool(timer);
    int count = 0;
    pool.Add(
        100, [&](int, std::uint32_t) { ++count; }, true);
    timer.now += 100;
    pool.Tick();
    timer.now += 100;
    pool.Tick();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(timer.running, 0u);

    timer.refuse = true;
    // When the platform timer refuses to start, Add throws and keeps no trigger.
    EXPECT_THROW(pool.Add(100, nullptr), ENoTimersAvailable);
    EXPECT_EQ(pool.Count(), 0);
}

} // namespace
