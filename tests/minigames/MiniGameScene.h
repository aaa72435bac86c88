#pragma once
// Test support for the mini-games: a small scene with the game state, the sound
// controller (its four interaction clips, silent) and a place for games, stepped at
// 1/60 s, with the debug log captured so the sounds played can be counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/MusicCtrl.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace MiniGameTest {

constexpr float kFrame = 1.0f / 60;

class MiniGameScene {
  public:
    explicit MiniGameScene(System::GameStates state) {
        System::GameEvents::ClearAll();
        Engine::Input::Reset();
        scene.BeginLoad();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        manager->gameState = state;
        Engine::SceneObject* audio = scene.CreateObject("Audio");
        music = audio->AddComponent<MusicCtrl>();
        auto* source = scene.CreateObject("Interact", audio)->AddComponent<Engine::AudioSource>();
        music->interactSoundSource = source;
        for (const char* name : {"点击", "错误", "胜利", "钟声"}) {
            clips.push_back(std::make_unique<Engine::AudioClip>(name));
            music->sounds.push_back(clips.back().get());
        }
        place = scene.CreateObject("MiniGameUI");
        scene.EndLoad();
        Frames(1);  // the sound controller indexes its clips at its start
        log.Clear();
    }
    ~MiniGameScene() { System::GameEvents::ClearAll(); }

    // A game component on a new object under the place, with a hint line "Hint" and an
    // inactive win sign "Win", linked before the game first becomes active.
    template <class Game>
    Game* MakeGame(const std::string& name) {
        Engine::SceneObject* root = scene.CreateObject(name, place);
        root->SetActive(false);
        Game* game = root->AddComponent<Game>();
        hint = scene.CreateObject("Hint", root)->AddComponent<Engine::Text>();
        win = Hidden("Win", root);
        game->hintText = hint;
        game->winSign = win;
        root->SetActive(true);
        return game;
    }
    // An inactive child of `parent`.
    Engine::SceneObject* Hidden(const std::string& name, Engine::SceneObject* parent) {
        Engine::SceneObject* o = scene.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    std::string Hint() const { return hint ? hint->text : std::string(); }
    // How often a clip was played (each play logs the clip's name).
    int Played(const std::string& clip) const {
        return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), clip));
    }
    int Sounds() const { return Played("点击") + Played("错误") + Played("胜利") + Played("钟声"); }

    std::vector<std::unique_ptr<Engine::AudioClip>> clips;  // outlive the scene that plays them
    Engine::Scene scene;
    Engine::LogCapture log;
    System::GameManager* manager = nullptr;
    MusicCtrl* music = nullptr;
    Engine::SceneObject* place = nullptr;
    Engine::Text* hint = nullptr;
    Engine::SceneObject* win = nullptr;
};

}  // namespace MiniGameTest
