#pragma once
// The mini-game test pack played with the game's own games: the fixture
// (tests/fixtures/packs/minigames) holds a small scene, its story and records; the
// templates, their pictures, sprites and quiz texts are the shipped ones from content/, copied in
// beside it. So the tests play exactly what a child plays.
//
//     TestWorld game{MiniGameTest::ShippedGamesPack()};

#include <unistd.h>

#include <filesystem>
#include <string>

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

}  // namespace MiniGameTest
