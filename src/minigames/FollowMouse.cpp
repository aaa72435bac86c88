/*
 * Copies the pointer position to the object's world position each frame, unconverted, with z set
 * to 0.
 */
#include "minigames/FollowMouse.h"

#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace ViewCtrl::MiniGames {

void FollowMouse::Describe(Engine::TypeBuilder<FollowMouse>&) {}

void FollowMouse::Update() {
    const Engine::Vec2 at = Engine::Input::PointerPosition();
    Object()->SetWorldPosition({at.x, at.y, 0});
}

}  // namespace ViewCtrl::MiniGames
