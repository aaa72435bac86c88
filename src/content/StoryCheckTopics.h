#pragma once
// The topics of the story check (StoryCheck.h), one file each, and what the script
// checks share: the line being checked and where to report it.

#include <string>

#include "content/Problems.h"
#include "content/StoryCheckIndex.h"
#include "core/ScriptSyntax.h"
#include "dialog/LineFields.h"

namespace Content {

// ---- topics

// Every line of every event script (StoryCheckScripts.cpp).
void CheckScripts(const StoryIndex& index, Problems& problems);
// Sections that only continue into each other showing nothing (StoryCheckFlow.cpp).
void CheckSilentCircles(const StoryIndex& index, Problems& problems);
// The start map, the current-map trigger and the map keys (StoryCheckMaps.cpp).
void CheckMaps(const StoryIndex& index, Problems& problems);
// Event objects and the event pool (StoryCheckEvents.cpp).
void CheckEventObjects(const StoryIndex& index, Problems& problems);
// The item-match table (StoryCheckItemMatch.cpp).
void CheckItemMatch(const StoryIndex& index, Problems& problems);
// The quiz texts of the forest quiz (StoryCheckQuiz.cpp).
void CheckQuizTexts(const StoryIndex& index, Problems& problems);
// The fixed returns of the mini-games of the story pool (StoryCheckMiniGames.cpp).
void CheckMiniGameReturns(const StoryIndex& index, Problems& problems);
// The meal game's templates: their panels and parts (StoryCheckMeal.cpp).
void CheckMealTemplates(const StoryIndex& index, Problems& problems);
// Every binding of the scene and the templates (StoryCheckBindings.cpp).
void CheckBindings(const StoryIndex& index, Problems& problems);
// The child's layout, as warnings (StoryCheckLayout.cpp).
void CheckLayout(const StoryIndex& index, Problems& problems);
// How well the words read on plain panels, as warnings (StoryCheckContrast.cpp).
void CheckContrast(const StoryIndex& index, Problems& problems);

// ---- one script line

struct LineCheck {
    const StoryIndex& index;
    const Script& script;
    int section;
    const ScriptLine& line;
    Problems& problems;

    void Fail(std::string reason) const { Error(problems, LineOf(script, line.number), reason); }
    void Warn(std::string reason) const { Warning(problems, LineOf(script, line.number), reason); }
    // Reports `what` naming section `k` when this script has no such section.
    void NeedSection(int k, const std::string& what) const;
};

// A command line whose word is `word` (StoryCheckCommands.cpp: the story commands;
// StoryCheckInventory.cpp: items, roles, to-dos, achievements, badges, mini-games).
// A field the command reads that is missing or not a number throws ViewCtrl::BadLine.
void CheckStoryCommand(const LineCheck& check, ViewCtrl::CommandWord word,
                       const ViewCtrl::LineFields& fields);
bool IsInventoryCommand(ViewCtrl::CommandWord word);
void CheckInventoryCommand(const LineCheck& check, ViewCtrl::CommandWord word,
                           const ViewCtrl::LineFields& fields);

// How many sections a script has, for messages: "has 3 sections (0 to 2)".
std::string SectionsOf(const Script& script);

}  // namespace Content
