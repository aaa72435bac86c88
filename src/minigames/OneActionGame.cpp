/*
 * Plays out games that a single action wins. Until the end begins, TouchBear answers with the
 * comment the derived game supplies; WinByAction then runs the whole win sequence once, from
 * BeginEnd to GameLeave.
 */
#include "minigames/OneActionGame.h"

#include <string>

#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

void OneActionGame::Describe(Engine::TypeBuilder<OneActionGame>& b) {
    b.Inherit<MiniGameBase>();
    b.Operation("TouchBear", &OneActionGame::TouchBear);
}

void OneActionGame::TouchBear() {
    if (HasEnded()) return;
    const BearComment comment = Comment();
    SetHint(std::string(comment.hint));
    PlaySound(comment.sound);
}

void OneActionGame::WinByAction(std::initializer_list<const Engine::ObjectRef*> hide,
                                std::initializer_list<const Engine::ObjectRef*> show,
                                std::string_view praise) {
    // Comes first, so a repeated action replays neither sound nor praise.
    if (!BeginEnd()) return;
    PlaySound(MusicCtrl::SoundType::正确);
    for (const Engine::ObjectRef* object : hide)
        if (*object) (*object)->SetActive(false);
    for (const Engine::ObjectRef* object : show) Activate(*object);
    SetHint(std::string(praise));
    Activate(winSign);
    // Last, since it runs the common end and sets the game's removal going.
    GameLeave();
}

// Without a bound, visible button the move list is empty, which SolveMiniGame reports in the log.
GameMoves SolveOneAction(const MiniGameBase& game, std::string_view operation) {
    const Engine::SceneObject* target = FindClickTarget(game, operation);
    if (!target) return {};
    return {{GameMove::Kind::Tap, PathUnder(*game.Object(), *target)}};
}

}  // namespace ViewCtrl::MiniGames
