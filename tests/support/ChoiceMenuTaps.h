#pragma once
// Test support for replays of the shipped game: the taps that open one game from the
// choice menu, worked out from the content as the menu lays it out. The menu shows the
// templates in the order of their numbers, twelve to a page, in the slots of its panel;
// a game on a later page is reached with the right arrow. A replay writes a line @PAGE@
// where it pages on to its game (nothing, on page 1) and a line @SLOT@ where it taps the
// game's slot, and the test puts the taps in their place:
//
//     replay = ChoiceMenuTaps::WithGameTaps(replay, content, 13);

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ChoiceMenuTaps {

// The numbers of the games in `content`/templates, in menu order.
inline std::vector<int> GameNumbers(const std::filesystem::path& content) {
    std::vector<int> numbers;
    for (const auto& file : std::filesystem::directory_iterator(content / "templates")) {
        const std::string name = file.path().stem().string();
        if (file.path().extension() == ".json" && name.starts_with("MiniGame") && name.size() > 10)
            numbers.push_back(std::stoi(name.substr(8, 2)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

struct Taps {
    std::string page;  // the right arrow once for each page before the game's
    std::string slot;  // the game's slot
};

// The replay lines that open game `number` from the choice menu. Canvas pixels, y up, from
// the menu's own layout.
inline Taps TapsFor(const std::filesystem::path& content, int number) {
    const std::vector<int> numbers = GameNumbers(content);
    const auto at = std::find(numbers.begin(), numbers.end(), number);
    EXPECT_NE(at, numbers.end()) << "no template of game " << number;
    if (at == numbers.end()) return {};
    const auto index = static_cast<int>(at - numbers.begin());
    const nlohmann::json menu =
        nlohmann::json::parse(std::ifstream(content / "ui/MiniGameChoiceUI.json"));
    const nlohmann::json& centre = menu["position"];
    std::vector<nlohmann::json> slots;
    std::string arrow;
    for (const nlohmann::json& child : menu["children"]) {
        if (child.value("name", "") == "Panel")
            for (const nlohmann::json& slot : child["children"]) slots.push_back(slot["position"]);
        for (const nlohmann::json& component : child.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "Button")
                for (const nlohmann::json& click : component["onClick"])
                    if (click.value("operation", "") == "ChangeMiniGamePage" &&
                        click.value("argument", false))
                        arrow =
                            std::to_string(centre[0].get<int>() + child["position"][0].get<int>()) +
                            " " +
                            std::to_string(centre[1].get<int>() + child["position"][1].get<int>());
    }
    EXPECT_EQ(slots.size(), 12u);
    if (slots.size() != 12u) return {};
    Taps taps;
    for (int page = 0; page < index / 12; ++page) taps.page += "tap " + arrow + "\nwait 20\n";
    const nlohmann::json& slot = slots[index % 12];
    taps.slot = "tap " + std::to_string(centre[0].get<int>() + slot[0].get<int>()) + " " +
                std::to_string(centre[1].get<int>() + slot[1].get<int>()) + "\n";
    return taps;
}

// `replay` with its @PAGE@ and @SLOT@ lines replaced by the taps that open game `number`.
inline std::string WithGameTaps(std::string replay, const std::filesystem::path& content,
                                int number) {
    const Taps taps = TapsFor(content, number);
    for (const auto& [mark, lines] : {std::pair{std::string("@PAGE@\n"), taps.page},
                                      std::pair{std::string("@SLOT@\n"), taps.slot}}) {
        const std::size_t at = replay.find(mark);
        EXPECT_NE(at, std::string::npos) << "the replay has no " << mark;
        if (at != std::string::npos) replay.replace(at, mark.size(), lines);
    }
    return replay;
}

}  // namespace ChoiceMenuTaps
