#pragma once
// Who is playing: the name and sex the player enters through the "玩家" command's
// input boxes. Saved with the game in Player.json and restored by a continue.

#include <string>

#include "engine/Component.h"

namespace Utility {

struct PlayerProfile {
    BB_RECORD(PlayerProfile)

    std::string name;  // as entered; empty until the player is asked
    std::string sex;   // as entered or chosen; empty until asked

    bool operator==(const PlayerProfile&) const = default;
};

}  // namespace Utility
