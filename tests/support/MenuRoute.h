#pragma once
// Test support: the replay lines that open a mini-game from the choice menu of the shipped
// game. The menu shows the games in the order of their numbers, twelve to a page, four to a
// row, so a game's slot follows from the templates present: a replay writes @OPEN_GAME@ and
// its test puts these lines in its place, which keeps the replay right as games are added.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

// The right arrow once per page before the game's own, then its slot.
inline std::string OpenGameLines(int number,
                                 const std::filesystem::path& templates =
                                     std::filesystem::path(BB_SOURCE_DIR) / "content/templates") {
    std::set<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(templates)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("MiniGame", 0) == 0 && name.size() > 10 && std::isdigit(name[8]) &&
            std::isdigit(name[9]))
            numbers.insert(std::stoi(name.substr(8, 2)));
    }
    const auto at = numbers.find(number);
    EXPECT_NE(at, numbers.end()) << "no template of game " << number;
    const int index = static_cast<int>(std::distance(numbers.begin(), at));
    std::string lines;
    for (int page = 0; page < index / 12; ++page) lines += "tap 1820 480\nwait 20\n";
    const int slot = index % 12;
    lines += "tap " + std::to_string(960 - 540 + 360 * (slot % 4)) + " " +
             std::to_string(540 + 230 - 290 * (slot / 4)) + "\n";
    return lines;
}

// `replay` with its @OPEN_GAME@ line replaced by the way to game `number`.
inline std::string WithGameOpened(std::string replay, int number) {
    const std::string mark = "@OPEN_GAME@\n";
    for (std::size_t at; (at = replay.find(mark)) != std::string::npos;)
        replay.replace(at, mark.size(), OpenGameLines(number));
    return replay;
}
