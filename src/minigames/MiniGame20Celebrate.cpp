#include "minigames/MiniGame20Celebrate.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "minigames/MiniGameSolver.h"
#include "save/SaveLoad.h"

namespace ViewCtrl::MiniGames {

namespace {
// The game never leaves by itself: nothing of this row is used.
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = false,
                       .removalDelay = 0,
                       .eventID = "",
                       .section = std::nullopt,
                       .form = ReturnForm::当前事件};

// Every text under `object` (shown or not) for the child playing now.
void ForThePlayerUnder(Engine::SceneObject* object) {
    if (!object) return;
    std::vector<Engine::Text*> texts;
    object->GetComponentsInChildren(texts, true);
    for (Engine::Text* text : texts) text->text = MiniGame20Celebrate::ForThePlayer(text->text);
}
}  // namespace

void MiniGame20Celebrate::Describe(Engine::TypeBuilder<MiniGame20Celebrate>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("hintRole", &MiniGame20Celebrate::hintRole);
    b.Field("hintContent", &MiniGame20Celebrate::hintContent);
    b.Field("hintRoles", &MiniGame20Celebrate::hintRoles);
    b.Field("wordContent", &MiniGame20Celebrate::wordContent);
    b.Field("bell", &MiniGame20Celebrate::bell);
    b.Field("celebrateState", &MiniGame20Celebrate::celebrateState);
    b.Field("photo", &MiniGame20Celebrate::photo);
    b.Field("thanks", &MiniGame20Celebrate::thanks);
    b.Operation("NextHint", &MiniGame20Celebrate::NextHint);
    b.Operation("NextWord", &MiniGame20Celebrate::NextWord);
    b.Operation("KnockTheBell", &MiniGame20Celebrate::KnockTheBell);
}

GameEnd MiniGame20Celebrate::EndRule() const {
    return kEnd;
}

// ---- the child's name

std::string MiniGame20Celebrate::ChildCalled(std::string_view name) {
    constexpr std::string_view kWideSpace = "\u3000";
    for (bool cut = true; cut && !name.empty();) {
        cut = false;
        for (std::string_view blank : {std::string_view(" "), std::string_view("\t"), kWideSpace}) {
            if (name.starts_with(blank)) name.remove_prefix(blank.size()), cut = true;
            if (name.ends_with(blank)) name.remove_suffix(blank.size()), cut = true;
        }
    }
    return std::string(name.empty() ? kNoName : name);
}

std::string MiniGame20Celebrate::WithName(std::string_view text, std::string_view called) {
    std::string out;
    for (std::size_t at; (at = text.find(kNameMark)) != std::string_view::npos;) {
        out.append(text.substr(0, at)).append(called);
        text.remove_prefix(at + kNameMark.size());
    }
    return out.append(text);
}

std::string MiniGame20Celebrate::ForThePlayer(std::string_view text) {
    const Utility::SaveLoad* save = Utility::SaveLoad::Instance();
    return WithName(text, ChildCalled(save ? std::string_view(save->playerProfile.name) : ""));
}

// ---- the celebration

void MiniGame20Celebrate::SetState(std::string_view state) {
    celebrateState = std::string(state);
    if (state == kOver) {
        ForThePlayerUnder(photo.Get());
        ForThePlayerUnder(thanks.Get());
    }
}

void MiniGame20Celebrate::NextHint() {
    if (celebrateState != kGreetings) return;
    const int i = i_.value;
    if (i < static_cast<int>(hintContent.size())) {
        SetHint(ForThePlayer(hintContent[static_cast<std::size_t>(i)]));
        Engine::Sprite* role = i < static_cast<int>(hintRoles.size())
                                   ? hintRoles[static_cast<std::size_t>(i)]
                                   : nullptr;
        if (Engine::Image* image = hintRole.Get(); image && role) {
            image->sprite = role;
            image->SetNativeSize();
        } else if (!role) {
            Engine::Log::Write(Object()->name + ": greeting " + std::to_string(i) +
                               " has no speaker's picture in hintRoles");
        }
    }
    i_.value = i + 1;
    // With no greetings at all the first press goes straight to the bell.
    if (i_.value >= static_cast<int>(hintContent.size())) SetState(kBell);
}

void MiniGame20Celebrate::NextWord() {
    if (celebrateState != kBell) return;
    const int j = j_.value;
    if (j < static_cast<int>(wordContent.size()))
        SetHint(ForThePlayer(wordContent[static_cast<std::size_t>(j)]));
    j_.value = j + 1;
    if (j_.value >= static_cast<int>(wordContent.size())) SetState(kOver);
}

void MiniGame20Celebrate::KnockTheBell() {
    if (celebrateState != kBell) return;
    if (greetingPress_.value) {
        // The child pressed for the last greeting on the bell: that greeting stays.
        greetingPress_.value = false;
        return;
    }
    if (Engine::TimelinePlayer* swing = bell.Get()) {
        swing->SetEnabled(true);
        swing->Play();
    }
    NextWord();
    PlaySound(MusicCtrl::SoundType::钟声);
}

void MiniGame20Celebrate::Update() {
    if (celebrateState == kGreetings) {
        if (!Engine::Input::PointerDown()) return;
        NextHint();
        greetingPress_.value = celebrateState == kBell;
    } else if (celebrateState == kBell) {
        // The release of that press, if it was on the bell, came before this frame's
        // update; once the pointer is up, every tap on the bell rings it.
        if (!Engine::Input::PointerHeld()) greetingPress_.value = false;
    } else if (celebrateState == kOver) {
        Activate(photo);
        Activate(thanks);
    }
}

// ---- the solver: a press for each greeting left, a ring for each word, then the
// ending's press once it can be left

namespace {
GameMoves SolveMiniGame20Celebrate(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame20Celebrate&>(base);
    // Greetings and the ending take a press anywhere: on the hint line, where nothing
    // else is to be tapped.
    const Engine::Text* hint = game.hintText.Get();
    const Engine::SceneObject* bell = FindClickTarget(game, "KnockTheBell");
    if (!hint || (!bell && game.celebrateState != MiniGame20Celebrate::kOver)) return {};
    const std::string anywhere = PathUnder(*game.Object(), *hint->Object());
    GameMoves moves;
    if (game.celebrateState == MiniGame20Celebrate::kGreetings) {
        const int left = static_cast<int>(game.hintContent.size()) - game.Greeted();
        for (int n = 0; n < std::max(left, 1); ++n)
            moves.push_back({GameMove::Kind::Tap, anywhere});
    }
    if (game.celebrateState != MiniGame20Celebrate::kOver) {
        const int left = static_cast<int>(game.wordContent.size()) - game.Rung();
        for (int n = 0; n < std::max(left, 1); ++n)
            moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *bell)});
    }
    // The ending takes a press once its text is up: the thanks' own timelines bring it.
    float wait = 0.5f;
    std::vector<Engine::TimelinePlayer*> timelines;
    if (const Engine::SceneObject* thanks = game.thanks.Get())
        thanks->GetComponentsInChildren(timelines, true);
    for (const Engine::TimelinePlayer* timeline : timelines) wait += timeline->duration;
    moves.push_back({GameMove::Kind::Wait, "", wait});
    moves.push_back({GameMove::Kind::Tap, anywhere});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame20Celebrate", &SolveMiniGame20Celebrate);
}  // namespace

}  // namespace ViewCtrl::MiniGames
