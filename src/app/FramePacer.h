#pragma once
// Keeps a windowed game to the display's pace. Where presenting waits for the display
// (vsync), a frame already takes a whole period and nothing is added; where it does not
// (no vsync offered, a window minimised or covered, a frame left undrawn because nothing
// changed), the loop sleeps until the next frame is due, so it never spins. A frame that
// ran late starts the next at once, and after a long stall the schedule starts afresh
// instead of running frames back to back to catch up.

namespace App {

class FramePacer {
  public:
    // Where the pacer reads the time and waits; the game's is the steady clock.
    class Clock {
      public:
        virtual ~Clock() = default;
        virtual double Now() = 0;                // seconds, from any fixed start
        virtual void Sleep(double seconds) = 0;  // at least `seconds`, or a little less
    };

    static constexpr double kPeriod = 1.0 / 60.0;

    // Paces frames of `period` seconds on `clock` (which must outlive it), the first due now.
    explicit FramePacer(Clock& clock, double period = kPeriod);

    // Ends a frame: waits until the next one is due (not at all when this one ran late).
    // Returns the seconds slept.
    double EndFrame();

  private:
    Clock* clock_;
    double period_;
    double due_;  // when the frame being run was due to start
};

// The steady clock and a real sleep.
FramePacer::Clock& SteadyClock();

}  // namespace App
