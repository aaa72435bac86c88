/*
 * Registers no fields or operations, as the panel component has none.
 */
#include "world/ItemDataPanelSet.h"

namespace ViewCtrl {

void ItemDataPanelSet::Describe(Engine::TypeBuilder<ItemDataPanelSet>&) {}

}  // namespace ViewCtrl
