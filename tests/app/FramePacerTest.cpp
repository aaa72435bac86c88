// The windowed loop's pacing, on a clock of our own: frames that are quick sleep to the
// period, frames that waited for the display or ran late do not sleep, a long stall does
// not make the loop run frames back to back afterwards, and however the clock behaves
// the loop never runs two quick frames without sleeping between them.

#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Time moves only when the loop works (Work) or sleeps; a sleep may be cut short.
class FakeClock : public App::FramePacer::Clock {
  public:
    double now = 100;
    double sleepScale = 1;  // below 1, every sleep ends early
    std::vector<double> sleeps;
    double Now() override { return now; }
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        now += seconds * sleepScale;
    }
    void Work(double seconds) { now += seconds; }
};

constexpr double kPeriod = App::FramePacer::kPeriod;

TEST(FramePacer, FramesOfAnyCostStartOnePeriodApart) {
    struct Case {
        const char* what;
        double work;  // seconds a frame takes before the pacer is asked
    };
    const Case cases[] = {
        {"an undrawn frame", 0.0002},
        {"a drawn frame", 0.004},
        {"a frame that took nearly all its time", kPeriod * 0.95},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        App::FramePacer pacer(clock);
        const double start = clock.now;
        for (int i = 0; i < 60; ++i) {
            clock.Work(c.work);
            EXPECT_GT(pacer.EndFrame(), 0) << c.what << ", frame " << i;
        }
        EXPECT_NEAR(clock.now - start, 60 * kPeriod, 1e-9) << c.what;
    }
}

TEST(FramePacer, APresentThatWaitedForTheDisplayAddsNoSleep) {
    FakeClock clock;
    App::FramePacer pacer(clock);
    for (int i = 0; i < 10; ++i) {
        clock.Work(0.003);
        clock.Work(kPeriod - 0.003);  // vsync: the present returns at the next refresh
        EXPECT_EQ(pacer.EndFrame(), 0) << "frame " << i;
    }
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacer, ALateFrameIsMadeUpOnceAndAStallStartsTheScheduleAfresh) {
    FakeClock clock;
    App::FramePacer pacer(clock);
    clock.Work(kPeriod * 1.5);  // half a period late
    EXPECT_EQ(pacer.EndFrame(), 0);
    clock.Work(0.001);
    // The next frame was due half a period after the late one ended: a shorter sleep.
    EXPECT_NEAR(pacer.EndFrame(), kPeriod * 0.5 - 0.001, 1e-9);

    clock.Work(2.0);  // minimised, or the device took two seconds to answer
    EXPECT_EQ(pacer.EndFrame(), 0);
    // Not 120 frames back to back: the next frame sleeps as usual.
    clock.Work(0.001);
    EXPECT_NEAR(pacer.EndFrame(), kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, SleepsThatEndEarlyAreTakenAgainWithoutSpinning) {
    FakeClock clock;
    clock.sleepScale = 0.5;  // every sleep ends halfway
    App::FramePacer pacer(clock);
    clock.Work(0.001);
    pacer.EndFrame();
    // Each try asks for what is left, a few times at most: time moves on, never a spin.
    ASSERT_GE(clock.sleeps.size(), 2u);
    ASSERT_LE(clock.sleeps.size(), 4u);
    for (std::size_t i = 1; i < clock.sleeps.size(); ++i)
        EXPECT_LT(clock.sleeps[i], clock.sleeps[i - 1]);
    EXPECT_GT(clock.now, 100 + kPeriod * 0.9);
}

}  // namespace
