#pragma once
// Items: the saved and authored halves of one item, the item asset, and the pool
// with all items and the backpack.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "model/Enums.h"

namespace Model {

// What play changes about an item; its save file holds just this.
struct ItemSaveData {
    BB_RECORD(ItemSaveData)

    ItemState itemState = ItemState::未获得;

    bool operator==(const ItemSaveData&) const = default;
};

// What the authors set for an item.
struct ItemDefaultSet {
    BB_RECORD(ItemDefaultSet)

    std::string id;               // key; scripts and the item-match table find items by containment
    std::string itemName;         // shown in the backpack slot and the item box
    std::string itemDescription;  // authored text; nothing reads it
    Engine::Sprite* itemIcon = nullptr;
};

// One item. Its asset name names its save file. The authored half comes first here.
class ItemDataSo : public Engine::Asset {
    BB_RECORD(ItemDataSo)
    static constexpr std::string_view kTypeName = "ItemDataSo";
    using Engine::Asset::Asset;

    ItemDefaultSet itemDefaultSet;
    ItemSaveData itemSaveData;
};

// All items and the backpack. Holds the items, does not own them.
class ItemPoolSo : public Engine::Asset {
    BB_RECORD(ItemPoolSo)
    static constexpr std::string_view kTypeName = "ItemPoolSo";
    using Engine::Asset::Asset;

    std::vector<ItemDataSo*> itemHasPool;   // held items (已获得), in `itemDataPool` order
    std::vector<ItemDataSo*> itemDataPool;  // all items; save, load and reset walk this order
};

}  // namespace Model
