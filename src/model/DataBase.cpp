/*
 * Describes the root record of the save system to the engine's type builder, pairing field names
 * with member pointers. The pools are pointer members, so what is described here is the reference,
 * while a pool's contents are described by its own type.
 */
#include "model/DataBase.h"

namespace Model {

void DataBase::Describe(Engine::TypeBuilder<DataBase>& b) {
    b.Field("splitSign", &DataBase::splitSign);
    b.Field("dialogPoolData", &DataBase::dialogPoolData);
    b.Field("eventPoolData", &DataBase::eventPoolData);
    b.Field("dialogMatchEvent", &DataBase::dialogMatchEvent);
    b.Field("backPackItemPoolData", &DataBase::backPackItemPoolData);
    b.Field("assetPutInBackPack", &DataBase::assetPutInBackPack);
    b.Field("needShowtimePosPartner", &DataBase::needShowtimePosPartner);
    b.Field("taskPoolData", &DataBase::taskPoolData);
    b.Field("assetPutInTaskMenu", &DataBase::assetPutInTaskMenu);
    b.Field("dialogData", &DataBase::dialogData);
    b.Field("allTriggerData", &DataBase::allTriggerData);
    b.Field("allBadgeData", &DataBase::allBadgeData);
}

// The asset adds one nested record and no fields of its own.
void AllDataBaseSo::Describe(Engine::TypeBuilder<AllDataBaseSo>& b) {
    b.Field("dataBase", &AllDataBaseSo::dataBase);
}

}  // namespace Model
