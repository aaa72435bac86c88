#pragma once
// The story pack of the last games (tests/fixtures/packs/minigame-finale), played with the
// game's own templates: a map whose events start the anaesthesia game (s09_e01), the two
// reports (s13_e01, s13_e02) and the celebration (s20_e01), with the task panel, the
// saves (the player's name) and the way back to the main menu. The shipped templates,
// parts, pictures and sprites are copied in beside it, so the story plays what a child
// plays.
//
//     TestWorld game{MiniGameTest::FinalePack()};

#include <unistd.h>

#include <filesystem>
#include <string>

namespace MiniGameTest {

namespace Detail {
struct AssembledFinalePack {
    std::filesystem::path folder;
    AssembledFinalePack() {
        namespace fs = std::filesystem;
        const fs::path source(BB_SOURCE_DIR);
        folder = fs::temp_directory_path() / ("bb-finale-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::copy(source / "tests/fixtures/packs/minigame-finale", folder,
                 fs::copy_options::recursive);
        fs::copy(source / "content/templates", folder / "templates", fs::copy_options::recursive);
        fs::copy(source / "content/parts", folder / "parts", fs::copy_options::recursive);
        fs::copy(source / "content/art", folder / "art", fs::copy_options::recursive);
        fs::copy(source / "content/texts/quiz", folder / "texts/quiz", fs::copy_options::recursive);
        fs::copy_file(source / "content/sprites/sprites.json", folder / "sprites/shipped.json");
    }
    ~AssembledFinalePack() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};
}  // namespace Detail

inline std::string FinalePack() {
    static const Detail::AssembledFinalePack pack;
    return pack.folder.string();
}

}  // namespace MiniGameTest
