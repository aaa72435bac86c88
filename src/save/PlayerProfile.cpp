/*
 * Describes the player's two text fields to the engine's type builder.
 */
#include "save/PlayerProfile.h"

namespace Utility {

void PlayerProfile::Describe(Engine::TypeBuilder<PlayerProfile>& b) {
    b.Field("name", &PlayerProfile::name);
    b.Field("sex", &PlayerProfile::sex);
}

}  // namespace Utility
