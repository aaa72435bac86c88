/*
 * Describes the script list as one field of text asset pointers.
 */
#include "model/DialogPool.h"

namespace Model {

void DialogPoolSo::Describe(Engine::TypeBuilder<DialogPoolSo>& b) {
    b.Field("dialogPool", &DialogPoolSo::dialogPool);
}

}  // namespace Model
