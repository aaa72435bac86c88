/*
 * Registers Add under its name and keeps the tally, which still grows when the object has no Text
 * to show it.
 */
#include "minigames/AddNum.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace ViewCtrl::MiniGames {

void AddNum::Describe(Engine::TypeBuilder<AddNum>& b) {
    b.Operation("Add", &AddNum::Add);
}

void AddNum::OnEnable() {
    count_.value = 0;
}

void AddNum::Add() {
    ++count_.value;
    if (auto* text = GetComponent<Engine::Text>()) text->text = "X" + std::to_string(count_.value);
}

}  // namespace ViewCtrl::MiniGames
