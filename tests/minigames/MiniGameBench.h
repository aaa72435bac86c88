#pragma once
// Test support for the mini-games: the bench pack (tests/fixtures/packs/minigame-bench) —
// the game state, the sound controller with its four interaction clips and a place for
// games, "MiniGameUI" — loaded through the real loader and stepped at the fixed frame
// time, with the debug log captured so the sounds played can be counted. The game under
// test is made on it by MakeGame, with only the parts a test looks at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio/MusicCtrl.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "support/TestWorld.h"

namespace MiniGameTest {

class MiniGameBench {
  public:
    explicit MiniGameBench(System::GameStates state) {
        manager->gameState = state;
        world.Frames(1);  // the sound controller indexes its clips at its start
        log.Clear();
    }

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

    void Frames(int n) { world.Frames(n); }
    std::string Hint() const { return hint ? hint->text : std::string(); }
    // How often a clip was played (each play logs the clip's name).
    int Played(const std::string& clip) const {
        return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), clip));
    }
    int Sounds() const { return Played("点击") + Played("错误") + Played("胜利") + Played("钟声"); }

    TestWorld world{"tests/fixtures/packs/minigame-bench"};
    Engine::Scene& scene = world.Scene();
    Engine::LogCapture& log = world.Log();
    System::GameManager* manager = System::GameManager::Instance();
    MusicCtrl* music = &world.On<MusicCtrl>("Audio");
    Engine::SceneObject* place = world.Find("MiniGameUI");
    Engine::Text* hint = nullptr;
    Engine::SceneObject* win = nullptr;
};

}  // namespace MiniGameTest
