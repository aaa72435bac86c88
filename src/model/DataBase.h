#pragma once
// The root of the save system: the pools that saving, loading and the new-game reset
// walk. Everything here refers to content assets it does not own.

#include <string_view>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "model/BadgeData.h"
#include "model/DialogData.h"
#include "model/DialogPool.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"
#include "model/TriggerData.h"

namespace Model {

// The authored switches and the two dialog references are kept for the content; no
// behaviour reads them through here.
struct DataBase {
    BB_RECORD(DataBase)

    char32_t splitSign = U'|';
    DialogPoolSo* dialogPoolData = nullptr;
    EventPoolSo* eventPoolData = nullptr;
    bool dialogMatchEvent = false;
    ItemPoolSo* backPackItemPoolData = nullptr;
    bool assetPutInBackPack = false;
    bool needShowtimePosPartner = false;
    TaskPoolSo* taskPoolData = nullptr;  // may be absent
    bool assetPutInTaskMenu = false;
    DialogDataSo* dialogData = nullptr;
    TriggerPoolSo* allTriggerData = nullptr;
    BadgePool* allBadgeData = nullptr;
};

class AllDataBaseSo : public Engine::Asset {
    BB_RECORD(AllDataBaseSo)
    static constexpr std::string_view kTypeName = "AllDataBaseSo";
    using Engine::Asset::Asset;

    DataBase dataBase;
};

}  // namespace Model
