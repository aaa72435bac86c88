// The mini-games of the story pool that return to a named event when won: a map must
// hold that event object, and its script the section. (A game that returns to the
// event that started it is checked at each 小游戏 line that starts it.)

#include <string>

#include "content/StoryCheckTopics.h"
#include "core/ScriptSyntax.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameCtrl.h"
#include "world/DialogSet.h"

namespace Content {

using ViewCtrl::MiniGames::GameEnd;
using ViewCtrl::MiniGames::MiniGameBase;
using ViewCtrl::MiniGames::ReturnForm;

namespace {
// Whether a script starts `game`: a 小游戏 line whose fragment its name contains.
bool StartedByTheStory(const StoryIndex& index, const std::string& game) {
    using ViewCtrl::CommandWord;
    for (const Script& script : index.scripts)
        for (const ScriptSection& section : script.sections)
            for (const ScriptLine& line : section.lines)
                if (ViewCtrl::ScriptSyntax::RecognizeCommand(line.text, index.signs) ==
                    CommandWord::小游戏) {
                    auto fragment = ViewCtrl::ScriptSyntax::Field(line.text, 1);
                    if (fragment && game.find(*fragment) != std::string::npos) return true;
                }
    return false;
}
}  // namespace

void CheckMiniGameReturns(const StoryIndex& index, Problems& problems) {
    if (!index.miniGames) return;
    for (const Engine::ObjectRef& entry : index.miniGames->miniGamePool) {
        const Engine::SceneObject* game = entry.Get();
        const auto* played = game ? game->GetComponentInChildren<MiniGameBase>(true) : nullptr;
        if (!played) continue;
        const GameEnd end = played->FixedEnd();
        if (end.form != ReturnForm::指定事件 || !end.section) continue;
        const Place place = index.PlaceOf(*game);
        const std::string returns = game->name + " returns the story to section " +
                                    std::to_string(*end.section) + " of " +
                                    std::string(end.eventID);
        const Engine::SceneObject* object = index.EventObjectOnMaps(std::string(end.eventID));
        const auto* set = object ? object->GetComponent<ViewCtrl::DialogSet>() : nullptr;
        if (!set || !set->eventData) {
            // A game no script starts yet is played from the choice menu only.
            if (StartedByTheStory(index, game->name))
                Error(problems, place, returns + ", but no map holds that event object");
            else
                Warning(problems, place, returns + ", which no map holds yet; no script starts it");
            continue;
        }
        const Script* script = index.ScriptOf(set->eventData->eventDefaultSet.dialog);
        if (!script)
            Error(problems, place, returns + ", which has no script");
        else if (!script->HasSection(*end.section))
            Error(problems, place, returns + ", but " + SectionsOf(*script));
    }
}

}  // namespace Content
