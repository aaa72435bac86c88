/*
 * Looks up a mini-game template by a piece of its object name, taking the first match in pool
 * order and passing over empty entries.
 */
#include "minigames/MiniGameCtrl.h"

#include "engine/SceneObject.h"

namespace ViewCtrl::MiniGames {

void MiniGameCtrl::Describe(Engine::TypeBuilder<MiniGameCtrl>& b) {
    b.Field("miniGamePool", &MiniGameCtrl::miniGamePool);
}

// An empty fragment is contained in any name, so it yields the first entry that is set.
Engine::SceneObject* MiniGameCtrl::FindTemplate(std::string_view fragment) const {
    for (const Engine::ObjectRef& entry : miniGamePool) {
        Engine::SceneObject* candidate = entry.Get();
        if (candidate && candidate->name.find(fragment) != std::string::npos) return candidate;
    }
    return nullptr;
}

}  // namespace ViewCtrl::MiniGames
