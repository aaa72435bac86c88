#pragma once
// The mini-game test pack played with the game's own games: the fixture
// (tests/fixtures/packs/minigames) holds a small scene, its story and records; the
// templates, the parts they are made of, their pictures, sprites and quiz texts are the
// shipped ones from content/, copied in beside it. So the tests play exactly what a child
// plays.
//
//     TestWorld game{MiniGameTest::ShippedGamesPack()};
//     MiniGameTest::SoloGame g{"MiniGame03Fluid"};  // one game, started from the menu

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Text.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "support/TestWorld.h"

namespace MiniGameTest {

namespace Detail {
// The assembled folder, made on first use and removed when the test program ends.
struct AssembledPack {
    std::filesystem::path folder;
    AssembledPack() {
        namespace fs = std::filesystem;
        const fs::path source(BB_SOURCE_DIR);
        folder = fs::temp_directory_path() / ("bb-minigames-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::copy(source / "tests/fixtures/packs/minigames", folder, fs::copy_options::recursive);
        fs::copy(source / "content/templates", folder / "templates", fs::copy_options::recursive);
        fs::copy(source / "content/parts", folder / "parts", fs::copy_options::recursive);
        fs::copy(source / "content/art", folder / "art", fs::copy_options::recursive);
        fs::copy(source / "content/texts/quiz", folder / "texts/quiz", fs::copy_options::recursive);
        fs::copy_file(source / "content/sprites/sprites.json", folder / "sprites/shipped.json");
    }
    ~AssembledPack() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};
}  // namespace Detail

inline std::string ShippedGamesPack() {
    static const Detail::AssembledPack pack;
    return pack.folder.string();
}

// One shipped game started in solo mode as a child starts it: the pack loaded, the choice
// menu opened from the main menu, and the game's template copied under Canvas/MiniGameUI
// by the menu. No frame has run the game yet. The sounds it plays are counted in the log.
class SoloGame {
  public:
    explicit SoloGame(const std::string& name) {
        world.Frames(3);
        world.Tap(960, 280, 3);  // the main menu's 小游戏
        auto* menu = ViewCtrl::MiniGames::MiniGameChoiceCtrl::Instance();
        EXPECT_NE(menu, nullptr) << "the choice menu did not open";
        if (!menu) return;
        for (const Engine::ObjectRef& prefab : menu->prefabInOrder)
            if (prefab && prefab->name == name) menu->SoloMiniGame(prefab.Get());
        root = world.Find("Canvas/MiniGameUI/" + name);
        EXPECT_NE(root, nullptr) << "the menu has no game " << name;
        if (!root) return;
        // Game 21 has no hint line.
        if (Engine::SceneObject* line = root->Find("HintPanel/Hint"))
            hint = line->GetComponent<Engine::Text>();
        win = root->Find("WinSign");
        world.Log().Clear();
    }

    // The game component of the copy.
    template <class Game>
    Game* Get() {
        return root ? root->GetComponent<Game>() : nullptr;
    }
    Engine::SceneObject* Find(const std::string& path) { return root->Find(path); }
    void Frames(int n) { world.Frames(n); }
    std::string Hint() const { return hint ? hint->text : std::string(); }
    // How often a clip was played (each play logs the clip's name).
    int Played(const std::string& clip) {
        const auto& lines = log.lines;
        return static_cast<int>(std::count(lines.begin(), lines.end(), clip));
    }
    int Sounds() { return Played("点击") + Played("错误") + Played("胜利") + Played("钟声"); }

    TestWorld world{ShippedGamesPack()};
    Engine::LogCapture& log = world.Log();
    Engine::SceneObject* root = nullptr;
    Engine::Text* hint = nullptr;
    Engine::SceneObject* win = nullptr;
};

}  // namespace MiniGameTest
