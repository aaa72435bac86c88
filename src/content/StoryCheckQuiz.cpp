// The quiz texts of the forest quiz (MiniGame22Question.questionAsset), read with the
// game's own reader for the game's number of option places: a text the game could not
// play as written is an error at its line, one it plays but probably not as meant a
// warning.

#include <set>
#include <string>
#include <utility>

#include "content/StoryCheckTopics.h"
#include "engine/Asset.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGame22Question.h"
#include "minigames/QuizText.h"

namespace Content {

using ViewCtrl::MiniGames::MiniGame22Question;
using ViewCtrl::MiniGames::QuizNote;

void CheckQuizTexts(const StoryIndex& index, Problems& problems) {
    // A template named in several lists is one template: each text is read once per layout.
    std::set<std::pair<const Engine::TextAsset*, std::size_t>> read;
    for (const Engine::SceneObject* object : index.templateObjects) {
        const auto* game = object->GetComponent<MiniGame22Question>();
        if (!game) continue;
        if (!game->questionAsset) {
            Error(problems, index.PlaceOf(*object),
                  object->name + " has no quiz text (questionAsset): it would be won at once");
            continue;
        }
        const std::size_t places = game->questionTextList.size();
        if (!read.insert({game->questionAsset, places}).second) continue;
        const auto quiz = ViewCtrl::MiniGames::ReadQuizText(game->questionAsset->text, places);
        const std::string file = index.FileOf(*game->questionAsset);
        for (const QuizNote& note : quiz.problems)
            Error(problems, {file, "line " + std::to_string(note.line)}, note.text);
        for (const QuizNote& note : quiz.warnings)
            Warning(problems, {file, "line " + std::to_string(note.line)}, note.text);
    }
}

}  // namespace Content
