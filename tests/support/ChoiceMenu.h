#pragma once
// Test support: where the game's own choice menu (content/ui/MiniGameChoiceUI.json) shows a
// mini-game, worked out from the game templates a pack holds, as the menu itself does: the
// games in the order of their numbers, twelve to a page, four to a row. A replay names the
// game it starts as "@GAME_NN@" and the test writes in the taps that reach it, so the
// replay keeps working whatever games are added:
//
//     replay = WithGameTaps(replay, contentFolder);   // "@GAME_22@" -> page arrows, tap X Y

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace ChoiceMenu {

inline constexpr int kPerPage = 12;
inline constexpr int kPerRow = 4;
inline constexpr float kFirstX = 420, kStepX = 360;  // slot centres in canvas pixels
inline constexpr float kFirstY = 770, kStepY = 290;
inline constexpr float kRightArrowX = 1820, kRightArrowY = 480;

// The numbers of the pack's games (templates/MiniGameNN*.json), in menu order.
inline std::vector<int> GameNumbers(const std::filesystem::path& pack) {
    std::vector<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(pack / "templates")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("MiniGame", 0) != 0 || entry.path().extension() != ".json") continue;
        if (name.size() < 10 || !std::isdigit(static_cast<unsigned char>(name[8])) ||
            !std::isdigit(static_cast<unsigned char>(name[9])))
            continue;
        numbers.push_back(std::stoi(name.substr(8, 2)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The replay lines that open game `number` from the first page of the menu: a tap on the
// right arrow for each page before its own, then a tap on its slot. Empty when the pack
// has no such game.
inline std::string TapsToGame(const std::filesystem::path& pack, int number) {
    const std::vector<int> numbers = GameNumbers(pack);
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    if (at == numbers.end()) return {};
    const int index = static_cast<int>(at - numbers.begin());
    std::string lines;
    for (int page = 0; page < index / kPerPage; ++page)
        lines += "tap " + std::to_string(static_cast<int>(kRightArrowX)) + " " +
                 std::to_string(static_cast<int>(kRightArrowY)) + "\nwait 10\n";
    const int slot = index % kPerPage;
    const float x = kFirstX + kStepX * static_cast<float>(slot % kPerRow);
    const float y = kFirstY - kStepY * static_cast<float>(slot / kPerRow);
    lines += "tap " + std::to_string(static_cast<int>(x)) + " " +
             std::to_string(static_cast<int>(y)) + "\n";
    return lines;
}

// `replay` with every "@GAME_NN@" written out as the taps that open game NN.
inline std::string WithGameTaps(std::string replay, const std::filesystem::path& pack) {
    const std::string mark = "@GAME_";
    for (std::size_t at = 0; (at = replay.find(mark, at)) != std::string::npos;) {
        const std::size_t digits = at + mark.size();
        if (digits + 3 > replay.size() ||
            !std::isdigit(static_cast<unsigned char>(replay[digits])) ||
            !std::isdigit(static_cast<unsigned char>(replay[digits + 1])) ||
            replay[digits + 2] != '@') {
            at = digits;  // not a game's mark
            continue;
        }
        replay.replace(at, mark.size() + 3, TapsToGame(pack, std::stoi(replay.substr(digits, 2))));
    }
    return replay;
}

}  // namespace ChoiceMenu
