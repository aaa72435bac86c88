/*
 * Polls the trigger store every frame and enables or disables the Image that OnEnable looked up on
 * the same object. Setup problems go through Report, which drops a repeat of the last text.
 */
#include "world/ShowAnime.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "world/TriggerCtrl.h"

void ShowAnime::Describe(Engine::TypeBuilder<ShowAnime>& b) {
    b.Field("triggerName", &ShowAnime::triggerName);
    b.Field("triggerStep", &ShowAnime::triggerStep);
}

void ShowAnime::OnEnable() {
    _theRender = GetComponent<Engine::Image>();
}

void ShowAnime::Report(const std::string& problem) {
    if (reported_.value == problem) return;
    reported_.value = problem;
    Engine::Log::Write(problem);
}

void ShowAnime::Update() {
    Engine::Image* image = _theRender.Get();
    if (!image) return Report("ShowAnime on " + Object()->Path() + ": the object has no Image");
    TriggerCtrl* store = TriggerCtrl::Instance();
    if (!store || !store->allTriggers) {
        // Without a store the step is unknown, so the image is hidden rather than left as it was.
        image->SetEnabled(false);
        return Report("ShowAnime on " + Object()->Path() + ": no trigger store (TriggerCtrl)");
    }
    const bool shown = store->GetTrigger(triggerName, triggerStep);
    image->SetEnabled(shown);
    if (shown) return;
    const auto& pool = store->allTriggers->allTriggers.triggerPool;
    // GetTrigger gives false both for another step and for an unknown id; only the unknown id is a
    // mistake worth logging.
    if (std::none_of(pool.begin(), pool.end(),
                     [&](const Model::Triggers& t) { return t.id == triggerName; }))
        Report("ShowAnime on " + Object()->Path() + ": no trigger \"" + triggerName +
               "\" in the store");
}
