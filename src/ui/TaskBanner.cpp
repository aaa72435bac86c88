/*
 * Brings up the banner for a to-do sent over updateTask and takes it away again. Show fills in the
 * words, restarts the timer and activates the banner; Update then grows it and calls Hide on a
 * press or when the time is up. While the banner is inactive, Update leaves the state alone.
 */
#include "ui/TaskBanner.h"

#include <algorithm>
#include <utility>

#include "core/GameEvents.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace ViewCtrl {

namespace {
constexpr float kGrowSeconds = 0.15f;  // the banner grows from kFirstScale to full size
constexpr float kFirstScale = 0.85f;
}  // namespace

void TaskBanner::Describe(Engine::TypeBuilder<TaskBanner>& b) {
    b.Field("banner", &TaskBanner::banner);
    b.Field("text", &TaskBanner::text);
    b.Field("sound", &TaskBanner::sound);
    b.Field("showSeconds", &TaskBanner::showSeconds);
    b.Operation("Show", &TaskBanner::Show);
    b.Operation("Hide", &TaskBanner::Hide);
}

void TaskBanner::OnEnable() {
    // Kept while the object is away, so no to-do goes by unseen; subscribed once only.
    if (state_->subscribed) return;
    System::GameEvents::updateTask.Subscribe(this, &TaskBanner::Show);
    state_->subscribed = true;
}

void TaskBanner::OnDestroy() {
    if (!state_->subscribed) return;
    System::GameEvents::updateTask.Unsubscribe(this, &TaskBanner::Show);
    state_->subscribed = false;
}

void TaskBanner::Show(std::string words) {
    if (words.empty()) return;
    if (!banner || !text) {
        Engine::Log::Write("TaskBanner on " + Object()->Path() +
                           ": banner or text is not set; the to-do \"" + words + "\" is not shown");
        return;
    }
    text->text = std::move(words);
    // A to-do that arrives while the banner is still up starts both the time and the growth over.
    state_->shownFor = 0;
    state_->pressLedHere = Engine::Input::PointerDown();
    banner->localScale = {kFirstScale, kFirstScale, 1};
    banner->SetActive(true);
    if (sound) sound->Play();
}

void TaskBanner::Hide() {
    if (banner) banner->SetActive(false);
}

bool TaskBanner::Showing() const {
    return banner && banner->activeSelf();
}

void TaskBanner::Update() {
    if (!Showing()) return;
    State& s = state_.value;
    // Reading the mark also clears it, so it excuses a press in one Update only; the next press
    // hides the banner.
    const bool pressLedHere = std::exchange(s.pressLedHere, false);
    s.shownFor += Engine::Clock::deltaTime;
    if ((Engine::Input::PointerDown() && !pressLedHere) || s.shownFor >= showSeconds) {
        Hide();
        return;
    }
    // After 0.075 seconds grown is 0.5 and the scale 0.925; from 0.15 seconds on, the minimum
    // holds the banner at full size.
    const float grown = std::min(1.0f, s.shownFor / kGrowSeconds);
    const float scale = kFirstScale + (1 - kFirstScale) * grown;
    banner->localScale = {scale, scale, 1};
}

}  // namespace ViewCtrl
