/*
 * Describes the item records to the engine's type builder, from the two halves up to the asset and
 * the pool.
 */
#include "model/ItemData.h"

namespace Model {

void ItemSaveData::Describe(Engine::TypeBuilder<ItemSaveData>& b) {
    b.Field("itemState", &ItemSaveData::itemState);
}

void ItemDefaultSet::Describe(Engine::TypeBuilder<ItemDefaultSet>& b) {
    b.Field("id", &ItemDefaultSet::id);
    b.Field("itemName", &ItemDefaultSet::itemName);
    b.Field("itemDescription", &ItemDefaultSet::itemDescription);
    b.Field("itemIcon", &ItemDefaultSet::itemIcon);
}

void ItemDataSo::Describe(Engine::TypeBuilder<ItemDataSo>& b) {
    b.Field("itemDefaultSet", &ItemDataSo::itemDefaultSet);
    b.Field("itemSaveData", &ItemDataSo::itemSaveData);
}

// Both lists hold pointers, so an item in the backpack list is the same object as in the full
// list, not a second copy of its state.
void ItemPoolSo::Describe(Engine::TypeBuilder<ItemPoolSo>& b) {
    b.Field("itemHasPool", &ItemPoolSo::itemHasPool);
    b.Field("itemDataPool", &ItemPoolSo::itemDataPool);
}

}  // namespace Model
