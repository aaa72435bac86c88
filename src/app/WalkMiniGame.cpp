#include "app/WalkMiniGame.h"

#include <set>
#include <string>

#include "app/WalkSession.h"
#include "engine/Handle.h"
#include "minigames/ToolChoiceGames.h"

namespace App {

namespace {
constexpr int kSettle = 20;            // frames before a tap, past the game's own cool-downs
constexpr int kLongestHold = 11 * 60;  // the tube fills in 10 s of holding
constexpr int kMostTools = 16;         // a tool board holds far fewer

bool Over(const Engine::ObjectRef& game) {
    if (!game || game->IsDestroying() || !game->activeInHierarchy()) return true;
    auto* rules = game->GetComponent<ViewCtrl::MiniGames::MiniGameBase>();
    return !rules || rules->HasEnded();
}
}  // namespace

bool PlayBloodTest(WalkSession& session, Engine::SceneObject& root) {
    Engine::ObjectRef game(&root);
    std::set<std::string> tried;
    for (int turn = 0; turn < kMostTools && !Over(game); ++turn) {
        if (Engine::SceneObject* press = game->FindInSubtree("PressArea");
            press && press->activeInHierarchy()) {
            Engine::ObjectRef area(press);
            session.Wait(kSettle);
            if (!area || !area->activeInHierarchy()) continue;
            session.Press(WalkSession::OnScreen(*area));
            int held = 0;
            for (; held < kLongestHold && !Over(game); held += kSettle) session.Wait(kSettle);
            session.Release();
            return Over(game);
        }
        // The tools not tried yet, in the board's order: a wrong one only says so.
        Engine::SceneObject* next = nullptr;
        for (Engine::SceneObject* button : WalkSession::ButtonsOf(*game))
            if (!tried.count(button->Path())) {
                next = button;
                break;
            }
        if (!next) return false;
        tried.insert(next->Path());
        Engine::ObjectRef tool(next);
        session.Wait(kSettle);
        if (tool && tool->activeInHierarchy()) session.Tap(WalkSession::OnScreen(*tool));
    }
    return Over(game);
}

MiniGamePlayer ShippedMiniGames() {
    return [](WalkSession& session, Engine::SceneObject& game) {
        if (game.GetComponent<ViewCtrl::MiniGames::MiniGame01Blood>())
            return PlayBloodTest(session, game);
        return false;
    };
}

}  // namespace App
