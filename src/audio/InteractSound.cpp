/*
 * Registers both fields of InteractSound by name, so scene data can set them.
 */
#include "audio/InteractSound.h"

namespace Utility {

void InteractSound::Describe(Engine::TypeBuilder<InteractSound>& b) {
    b.Field("soundType", &InteractSound::soundType);
    b.Field("activated", &InteractSound::activated);
}

}  // namespace Utility
