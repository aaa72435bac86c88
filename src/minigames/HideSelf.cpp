/*
 * Exposes Hide as a named operation, which switches off the component's own object through
 * SetActive.
 */
#include "minigames/HideSelf.h"

#include "engine/SceneObject.h"

namespace ViewCtrl::MiniGames {

void HideSelf::Describe(Engine::TypeBuilder<HideSelf>& b) {
    b.Operation("Hide", &HideSelf::Hide);
}

void HideSelf::Hide() {
    Object()->SetActive(false);
}

}  // namespace ViewCtrl::MiniGames
