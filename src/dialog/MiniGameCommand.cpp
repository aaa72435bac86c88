// "小游戏": starts a mini-game on top of the dialog. A copy of the first template of the
// mini-game pool whose name contains F1 is made under the UI part "MiniGameUI"; the
// dialog holds until the game hands control back. A fragment without a template, or a
// game that cannot be shown, is logged and the dialog goes on with the next line.

#include "core/UIParts.h"
#include "dialog/CommandEndings.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameCtrl.h"

namespace ViewCtrl {

namespace {
void MoveOn(DialogCtrl& runner, const LineFields& line, const std::string& why) {
    LogLine(runner, line, why + "; the dialog moves on");
    runner.JumpLine();
}
}  // namespace

void MiniGameCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string fragment = line.Text(1);
    Engine::Log::Write(fragment);
    auto* pool = MiniGames::MiniGameCtrl::Instance();
    Engine::SceneObject* game = pool ? pool->FindTemplate(fragment) : nullptr;
    if (!game) return MoveOn(runner, line, "no mini-game's name contains \"" + fragment + "\"");
    Engine::Log::Write(game->name);

    UIParts* parts = UIParts::Instance();
    Engine::SceneObject* place = parts ? parts->GetUIParts("MiniGameUI") : nullptr;
    if (!place) return MoveOn(runner, line, "there is no UI part \"MiniGameUI\" to play in");
    Engine::SceneObject* copy = runner.GetScene().Instantiate(*game, place);
    copy->SetActive(true);
    if (!copy->activeInHierarchy()) {
        // A game the child cannot see would hold the dialog for ever.
        runner.GetScene().Destroy(copy);
        return MoveOn(runner, line,
                      "the UI part \"MiniGameUI\" is hidden; the game cannot be played");
    }
    // The game hands the story back with this hold when it ends.
    const System::DialogHold hold = runner.Hold(game->name);
    if (auto* played = copy->GetComponentInChildren<MiniGames::MiniGameBase>(true))
        played->TakeStoryHold(hold);
    else
        LogLine(runner, line, game->name + " has no mini-game component to hand the story back");
}

}  // namespace ViewCtrl
