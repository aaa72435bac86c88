/*
 * Switches scene objects on and off by time. Play records the scene time and applies the tracks at
 * 0; Update works out the elapsed time and hands it to Evaluate, until the duration is reached and
 * the end listeners run.
 */
#include "engine/TimelinePlayer.h"

#include "engine/Scene.h"

namespace Engine {

void TimelineTrack::Describe(TypeBuilder<TimelineTrack>& b) {
    b.Field("target", &TimelineTrack::target);
    b.Field("start", &TimelineTrack::start);
    b.Field("end", &TimelineTrack::end);
}

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& b) {
    b.Field("duration", &TimelinePlayer::duration);
    b.Field("tracks", &TimelinePlayer::tracks);
    b.Field("playOnEnable", &TimelinePlayer::playOnEnable);
    b.Field("onEnd", &TimelinePlayer::onEnd);
    b.Operation("Play", &TimelinePlayer::Play);
    b.Operation("Stop", &TimelinePlayer::Stop);
}

namespace {
// Frame times add up in floating point; a window that ends at this frame must end.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// The slack is in both tests, so touching windows don't overlap: at 1.999995 a window ending at 2
// is off and one starting at 2 is on. An object in two tracks ends up as the later track says.
void TimelinePlayer::Evaluate(double time) {
    for (const TimelineTrack& track : tracks)
        if (SceneObject* o = track.target.Get())
            o->SetActive(time + kTimeSlack >= track.start && time + kTimeSlack < track.end);
}

void TimelinePlayer::Play() {
    State& s = state_.value;
    s.playing = true;
    s.startTime = GetScene().Time();
    s.time = 0;
    Evaluate(0);
    if (duration <= 0) Update();
}

void TimelinePlayer::Stop() {
    state_->playing = false;
}

void TimelinePlayer::OnEnable() {
    if (playOnEnable) Play();
}

void TimelinePlayer::Update() {
    State& s = state_.value;
    if (!s.playing) return;
    double elapsed = GetScene().Time() - s.startTime;
    if (elapsed + kTimeSlack < duration) {
        s.time = float(elapsed);
        Evaluate(elapsed);
        return;
    }
    s.time = duration;
    // Cleared before the listeners run, so one that calls Play starts a new run that stays
    // running.
    s.playing = false;
    Evaluate(duration);
    InvokeAll(onEnd, "TimelinePlayer on \"" + Object()->Path() + "\"");
    ended.Invoke();
}

}  // namespace Engine
