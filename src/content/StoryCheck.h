#pragma once
// The story check of `brave-bear check`: after a pack has loaded, it proves every
// reference the story makes and reports each mistake with its file and its line (texts)
// or JSON pointer (scene, templates, records).
//
// Errors: script commands that name a map, event, trigger, item, badge, achievement,
// role or mini-game that is not there, or a section the script lacks; bad command and
// choice lines; colour marks left open; sections that only continue into each other
// showing nothing; event objects without their record in the event pool, or sharing
// one; item-match rows and mini-game returns to missing sections; bindings whose
// operation or argument does not fit.
// Warnings: speakers without a picture, records no object shows, and the child's
// layout (small tap targets and texts, words that do not fit their boxes).

#include "content/ContentPack.h"
#include "content/PackFiles.h"
#include "content/Problems.h"

namespace Engine {
class Scene;
}

namespace Content {

// Adds every mistake of the story of `pack` (loaded into `scene` from `files`) to
// `problems`: errors and warnings, all of them.
void CheckStory(const ContentPack& pack, Engine::Scene& scene, const PackFiles& files,
                Problems& problems);

}  // namespace Content
