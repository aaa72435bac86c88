#pragma once
// A minimal timeline: while it plays, each track's object is active exactly inside
// its window [start, end) of the timeline's time, and inactive outside it. Time is
// scene time from Play; on reaching `duration` the tracks take their state at that
// time, playing stops and onEnd runs. Stop halts it and leaves the objects as they are.

#include <vector>

#include "engine/Binding.h"
#include "engine/Fresh.h"
#include "engine/Listeners.h"

namespace Engine {

class TimelineTrack {
    BB_RECORD(TimelineTrack)
  public:
    ObjectRef target;
    float start = 0;  // seconds
    float end = 1;
};

class TimelinePlayer : public Component {
    BB_COMPONENT(TimelinePlayer)
  public:
    float duration = 1;  // seconds
    std::vector<TimelineTrack> tracks;
    bool playOnEnable = false;
    std::vector<Binding> onEnd;
    Listeners<> ended;

    // Starts from time 0 (again, when it is playing).
    void Play();
    void Stop();
    bool IsPlaying() const { return state_->playing; }
    // Seconds since Play (the end time once finished).
    float Time() const { return state_->time; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Evaluate(double time);
    struct State {
        bool playing = false;
        double startTime = 0;
        float time = 0;
    };
    Fresh<State> state_;
};

}  // namespace Engine
