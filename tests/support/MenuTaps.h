#pragma once
// The replay lines that open a game from the shipped choice menu (content/ui/
// MiniGameChoiceUI.json) on its first page: the right arrow once for each page before
// the game's own, then its slot. The menu shows the games in the order of their numbers,
// twelve a page, so the lines come from the games in content/templates and a replay
// holds however many games the pack has:
//
//     replay.replace(replay.find("@MENU@"), 6, MenuTaps(22));

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "minigames/MiniGameChoiceCtrl.h"

inline std::string MenuTaps(int number) {
    using ViewCtrl::MiniGames::MiniGameChoiceCtrl;
    // The slots and the right arrow, in canvas pixels.
    constexpr int kSlotX[] = {420, 780, 1140, 1500};
    constexpr int kSlotY[] = {770, 500, 230};
    constexpr int kRightArrowX = 1820, kRightArrowY = 500;
    std::vector<int> numbers;
    const std::filesystem::path templates =
        std::filesystem::path(BB_SOURCE_DIR) / "content/templates";
    for (const auto& entry : std::filesystem::directory_iterator(templates))
        if (auto n = MiniGameChoiceCtrl::NumberInName(entry.path().stem().string()))
            numbers.push_back(*n);
    std::sort(numbers.begin(), numbers.end());
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    EXPECT_NE(at, numbers.end()) << "no template of game " << number;
    const int index = static_cast<int>(at - numbers.begin());
    std::ostringstream taps;
    for (int page = 0; page < index / MiniGameChoiceCtrl::kSlotsPerPage; ++page)
        taps << "tap " << kRightArrowX << ' ' << kRightArrowY << "\nwait 20\n";
    const int slot = index % MiniGameChoiceCtrl::kSlotsPerPage;
    taps << "tap " << kSlotX[slot % 4] << ' ' << kSlotY[slot / 4];
    return taps.str();
}
