/*
 * Builds one StoryIndex of the loaded pack and runs the checks on it one after another. They share
 * the same problem list, so the order of the calls here is the order in the report.
 */
#include "content/StoryCheck.h"

#include "content/StoryCheckIndex.h"
#include "content/StoryCheckTopics.h"

namespace Content {

void CheckStory(const ContentPack& pack, Engine::Scene& scene, const PackFiles& files,
                Problems& problems) {
    const StoryIndex index(pack, scene, files);
    CheckScripts(index, problems);
    CheckSilentCircles(index, problems);
    CheckMaps(index, problems);
    CheckEventObjects(index, problems);
    CheckItemMatch(index, problems);
    CheckQuizTexts(index, problems);
    CheckMiniGameReturns(index, problems);
    CheckMealTemplates(index, problems);
    CheckBindings(index, problems);
    CheckLayout(index, problems);
    CheckContrast(index, problems);
}

}  // namespace Content
