#pragma once
// Badges: the saved and authored halves of one badge, the badge asset and the pool.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace Model {

// Whether the badge is earned; its save file holds just this.
struct BadgeSaveData {
    BB_RECORD(BadgeSaveData)

    bool isUnlock = false;

    bool operator==(const BadgeSaveData&) const = default;
};

struct BadgeDefaultSet {
    BB_RECORD(BadgeDefaultSet)

    std::string badgeID;  // key of the "徽章" command and name of the save file
    Engine::Sprite* badgeImg = nullptr;
    std::string badgeName;  // shown by the badge box
};

class BadgeDataSo : public Engine::Asset {
    BB_RECORD(BadgeDataSo)
    static constexpr std::string_view kTypeName = "BadgeDataSo";
    using Engine::Asset::Asset;

    BadgeSaveData badgeSaveData;
    BadgeDefaultSet badgeDefaultSet;
};

// All badges; save, load and reset walk them in list order. Does not own them.
class BadgePool : public Engine::Asset {
    BB_RECORD(BadgePool)
    static constexpr std::string_view kTypeName = "BadgePool";
    using Engine::Asset::Asset;

    std::vector<BadgeDataSo*> allBadges;
};

}  // namespace Model
