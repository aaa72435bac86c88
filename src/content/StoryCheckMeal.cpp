// The meal game's template: the five panels and the parts its steps show and hide must
// all be there (the game cannot be played without them), and it starts on the dish panel
// with the later panels and the win sign hidden.

#include <string>

#include "content/StoryCheckTopics.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGame23_5Meal.h"

namespace Content {

using ViewCtrl::MiniGames::MiniGame23_5Meal;

void CheckMealTemplates(const StoryIndex& index, Problems& problems) {
    for (const Engine::SceneObject* object : index.templateObjects) {
        const auto* meal = object->GetComponent<MiniGame23_5Meal>();
        if (!meal) continue;
        const Place place = index.PlaceOf(*object);
        for (const std::string& part : meal->MissingParts())
            Error(problems, place, object->name + ": the meal game needs its " + part);
        for (std::size_t i = 0; i < meal->panels.size(); ++i) {
            const Engine::SceneObject* panel = meal->panels[i].Get();
            if (panel && panel->activeSelf() != (i == 0))
                Error(problems, place,
                      object->name + ": panel " + std::to_string(i + 1) +
                          (i == 0 ? " (the dish) must start shown"
                                  : " must start hidden: the game starts on the dish panel"));
        }
        if (meal->winSign && meal->winSign->activeSelf())
            Error(problems, place, object->name + ": the win sign must start hidden");
    }
}

}  // namespace Content
