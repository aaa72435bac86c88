/*
 * Recolours a map label every frame from its parent's sprite display, and logs a broken setup once
 * through Report.
 */
#include "world/MapTagUpdate.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SpriteDisplay.h"

void MapTagUpdate::Describe(Engine::TypeBuilder<MapTagUpdate>& b) {
    b.Field("text", &MapTagUpdate::text);
}

void MapTagUpdate::Update() {
    Engine::TextLabel* label = text.Get();
    if (!label) return Report("MapTagUpdate on " + Object()->Path() + ": text is not set");
    Engine::SceneObject* parent = label->Object()->Parent();
    Engine::SpriteDisplay* display =
        parent ? parent->GetComponent<Engine::SpriteDisplay>() : nullptr;
    if (!display)
        return Report("MapTagUpdate on " + Object()->Path() +
                      ": the label's parent has no SpriteDisplay to follow");
    // A good frame forgets the last problem, so the same fault is logged again if it comes back
    // later; without this Report would swallow it.
    reported_.value.clear();
    const bool drawn = display->drawn && display->enabled();
    label->color = drawn ? Engine::Color{0, 0, 0, 1} : Engine::Color{0, 0, 0, 0};
}

void MapTagUpdate::Report(const std::string& problem) {
    if (reported_.value == problem) return;
    reported_.value = problem;
    Engine::Log::Write(problem);
}
