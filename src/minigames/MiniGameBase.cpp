/*
 * Gives the mini games their common ending, hint line and sounds. A game is first marked as ended
 * and then leaves: leaving asks the game's own EndRule what to show, when to remove the object and
 * where the dialog resumes. Two flags keep these stages apart and make each take effect once. In
 * solo play no dialog is touched, and only there does the back button work.
 */
#include "minigames/MiniGameBase.h"

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "minigames/DialogReturn.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr float kToolHintSeconds = 1.0f;  // tool replies type in over a second
}

void MiniGameBase::Describe(Engine::TypeBuilder<MiniGameBase>& b) {
    b.Field("hintText", &MiniGameBase::hintText);
    b.Field("winSign", &MiniGameBase::winSign);
    b.Field("backButton", &MiniGameBase::backButton);
    b.Operation("GameLeave", &MiniGameBase::GameLeave);
    b.Operation("BackToChoice", &MiniGameBase::BackToChoice);
}

void MiniGameBase::OnEnable() {
    if (backButton) backButton->SetActive(IsSoloMode());
}

void MiniGameBase::BackToChoice() {
    if (!IsSoloMode()) {
        Engine::Log::Write(Object()->name +
                           ": the back button leaves only a game played from the choice menu");
        return;
    }
    // Hidden first, so that nothing of it runs in the rest of this frame.
    Object()->SetActive(false);
    GetScene().Destroy(Object());
}

// Without a game manager the answer is false, so the game counts as story play.
bool MiniGameBase::IsSoloMode() {
    System::GameManager* manager = System::GameManager::Instance();
    return manager && manager->GameCurrentState(System::GameStates::MiniGameChoice);
}

// True only for the first call, so a caller can use it to run its ending once. Removal is left to
// GameLeave.
bool MiniGameBase::BeginEnd() {
    if (ended_.value) return false;
    ended_.value = true;
    return true;
}

void MiniGameBase::GameLeave() {
    // Tests left_ and not ended_, because a game may call BeginEnd first; testing ended_ would
    // then skip the removal.
    if (left_.value) return;
    left_.value = true;
    ended_.value = true;
    const GameEnd end = EndRule();
    if (end.leaveShowsWinSign && winSign) winSign->SetActive(true);
    if (end.leavePlaysSuccess) PlaySound(MusicCtrl::SoundType::成功);
    // Members are still read below, even with a delay of 0, so this relies on Destroy not freeing
    // the object on the spot.
    GetScene().Destroy(Object(), end.removalDelay);
    if (IsSoloMode()) return;
    if (end.section)
        GameToDialog(std::string(end.eventID), *end.section);
    else
        // Nothing else would ever release the dialog once the game is gone.
        ReleaseDialogHold(storyHold_.value,
                          Object()->name + " was won with no section to return to");
}

void MiniGameBase::GameToDialog(std::string eventID, int eventIndex) {
    if (EndRule().form == ReturnForm::指定事件)
        ContinueAtNamedEvent(storyHold_.value, eventID, eventIndex);
    else
        ContinueAtCurrentEvent(storyHold_.value, eventIndex);
}

void MiniGameBase::StopTyping() {
    Engine::Text* widget = hintText.Get();
    if (!widget) return;
    // Kills only text reveals; other tweens on the hint's object keep running.
    for (const auto& c : widget->Object()->Components())
        if (auto* tween = dynamic_cast<Engine::Tween*>(c.get());
            tween && tween->kind == Engine::TweenKind::Reveal)
            tween->Kill();
}

void MiniGameBase::ClearHint() {
    SetHint("");
}

void MiniGameBase::SetHint(std::string text) {
    // A reveal still running would write over the new text.
    StopTyping();
    if (Engine::Text* widget = hintText.Get()) widget->text = std::move(text);
}

void MiniGameBase::TypeHint(std::string text, float seconds) {
    Engine::Text* widget = hintText.Get();
    if (!widget) return;
    StopTyping();
    widget->richText = true;
    Engine::Tween::Reveal(widget, std::move(text), seconds);
}

void MiniGameBase::PlaySound(MusicCtrl::SoundType sound) {
    if (MusicCtrl* music = MusicCtrl::Instance()) music->PlayInteractSound(sound);
}

void MiniGameBase::Activate(const Engine::ObjectRef& object, bool shown) {
    if (object) object->SetActive(shown);
}

const ToolReply* MiniGameBase::AnswerTool(const ToolReplies& replies, std::string_view tool) {
    // Cleared first, so a tool without a reply leaves the line empty instead of showing the
    // previous answer.
    ClearHint();
    const ToolReply* row = replies.Find(tool);
    if (!row) {
        if (replies.otherSound) PlaySound(*replies.otherSound);
        return nullptr;
    }
    if (replies.way == ToolReplies::Hint::Typed)
        TypeHint(std::string(row->hint), kToolHintSeconds);
    else
        SetHint(std::string(row->hint));
    PlaySound(row->sound);
    return row;
}

}  // namespace ViewCtrl::MiniGames
