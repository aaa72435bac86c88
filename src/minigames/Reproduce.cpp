#include "minigames/Reproduce.h"

#include <string>

#include "audio/MusicCtrl.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "minigames/MiniGame14Therapy.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr float kShrink = 0.15f;   // per generation
constexpr float kFlySeconds = 1;   // the copies' flight apart
constexpr float kFlyStretch = 20;  // how far they fly, per px between finger and cell
}  // namespace

void Reproduce::Describe(Engine::TypeBuilder<Reproduce>& b) {
    b.Field("reproduceLevel", &Reproduce::reproduceLevel);
    b.Operation("Reproduced", &Reproduce::Reproduced);
}

void Reproduce::Reproduced() {
    Engine::SceneObject* cell = Object();
    const MiniGame14Therapy* game = MiniGame14Therapy::Instance();
    // A cell past the last generation goes in this frame; one already split is going.
    if (cell->IsDestroying() || reproduceLevel > kLastLevel || (game && game->HasEnded())) return;
    if (MusicCtrl* music = MusicCtrl::Instance())
        music->PlayInteractSound(MusicCtrl::SoundType::正确);
    ++reproduceLevel;
    const float s = 1 - kShrink * static_cast<float>(reproduceLevel);
    cell->localScale = {s, s, 0};

    const Engine::Vec2 finger = Engine::Input::PointerPosition();
    const Engine::Vec3 p{finger.x, finger.y, 0};
    Engine::Scene& scene = GetScene();
    for (int copy = 1; copy <= 2; ++copy) {
        Engine::SceneObject* half = scene.Instantiate(*cell, cell->Parent());
        half->name = cell->name + "-" + std::to_string(copy);
        const Engine::Vec3 c = half->WorldPosition();
        const Engine::Vec3 away = (p - c) * kFlyStretch;
        Engine::Tween::Move(half, copy == 1 ? c - away : c + away, kFlySeconds);
    }
    // Hidden at once, so no later press of this frame finds it; gone at the frame's end.
    cell->SetActive(false);
    scene.Destroy(cell);
}

void Reproduce::Update() {
    if (reproduceLevel > kLastLevel) GetScene().Destroy(Object());
}

}  // namespace ViewCtrl::MiniGames
