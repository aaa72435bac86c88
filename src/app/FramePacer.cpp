#include "app/FramePacer.h"

#include <chrono>
#include <thread>

namespace App {

FramePacer::FramePacer(Clock& clock, double period)
    : clock_(&clock), period_(period), due_(clock.Now()) {}

double FramePacer::EndFrame() {
    due_ += period_;
    double now = clock_->Now();
    if (now >= due_) {
        // Late: the next frame starts now. Later than a whole period (a stall, a minimised
        // window whose present did not return) and the schedule starts over from here.
        if (now - due_ >= period_) due_ = now;
        return 0;
    }
    double slept = 0;
    // A sleep may end a little early; a few more keep to the schedule without spinning,
    // since each asks for all that is left.
    for (int tries = 0; now < due_ && tries < 4; ++tries) {
        clock_->Sleep(due_ - now);
        double after = clock_->Now();
        slept += after - now;
        now = after;
    }
    return slept;
}

FramePacer::Clock& SteadyClock() {
    class Steady final : public FramePacer::Clock {
      public:
        double Now() override {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        }
        void Sleep(double seconds) override {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        }
    };
    static Steady clock;
    return clock;
}

}  // namespace App
