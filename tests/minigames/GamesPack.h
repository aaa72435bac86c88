#pragma once
// Two mini-game packs loaded by TestWorld.
//
// The mini-game parts pack (tests/fixtures/packs/minigame-games) loaded by TestWorld: the
// game state, the sound controller with its four interaction clips, a hidden dialog
// runner ("Dialog"), a template pool ("MiniGames") and, hidden under "MiniGameUI", one
// object a game with only the parts a test looks at (a hint line "Hint", a hidden win
// sign "Win"). A test starts the game it plays by showing it.
//
//     MiniGameTest::PartsWorld w{GameStates::MiniGameChoice};
//     auto* game = w.Start<MiniGame10DeMetal>("MiniGame10DeMetal");

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "support/TestWorld.h"

namespace MiniGameTest {

inline constexpr const char* kGamesPack = "tests/fixtures/packs/minigame-games";

// How often a clip was played (each play logs the clip's name).
inline int Played(const Engine::LogCapture& log, const std::string& clip) {
    return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), clip));
}
inline int Sounds(const Engine::LogCapture& log) {
    return Played(log, "点击") + Played(log, "错误") + Played(log, "胜利") + Played(log, "钟声");
}

struct PartsWorld {
    // The pack (or a variant of it at `pack`) in `state`, one frame run, the log cleared.
    explicit PartsWorld(System::GameStates state, const std::string& pack = kGamesPack)
        : world(pack) {
        System::GameManager::Instance()->gameState = state;
        world.Frames(1);  // the sound controller indexes its clips at its start
        world.Log().Clear();
    }
    // Shows the hidden game `name` and returns its component Game.
    template <class Game>
    Game* Start(const std::string& name) {
        root = world.Find("MiniGameUI/" + name);
        EXPECT_NE(root, nullptr) << "the pack has no game " << name;
        if (!root) return nullptr;
        hint = root->Find("Hint")->GetComponent<Engine::Text>();
        win = root->Find("Win");
        root->SetActive(true);
        return root->GetComponent<Game>();
    }
    // Shows the dialog runner.
    void ShowRunner() { world.Find("Dialog")->SetActive(true); }

    void Frames(int n) { world.Frames(n); }
    std::string Hint() const { return hint ? hint->text : std::string(); }
    int Played(const std::string& clip) const { return MiniGameTest::Played(log, clip); }
    int Sounds() const { return MiniGameTest::Sounds(log); }

    TestWorld world;
    Engine::LogCapture& log = world.Log();
    Engine::SceneObject* root = nullptr;
    Engine::Text* hint = nullptr;
    Engine::SceneObject* win = nullptr;
};

// The choice menu pack (tests/fixtures/packs/minigame-menu): the game state, the sound
// controller, the place for games "MiniGameUI" and the hidden menu "MiniGameChoiceUI" with
// its twelve slots, whose lists are every template file and every "icon*" sprite in name
// order. A test writes its games into a PackVariant of it.
inline constexpr const char* kMenuPack = "tests/fixtures/packs/minigame-menu";

struct MenuWorld {
    explicit MenuWorld(const std::string& pack) : world(pack) {
        System::GameManager::Instance()->gameState = System::GameStates::MiniGameChoice;
        world.Frames(1);
        world.Log().Clear();
    }
    TestWorld world;
    Engine::LogCapture& log = world.Log();
};

}  // namespace MiniGameTest
