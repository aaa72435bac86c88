/*
 * Gives the engine's type builder the field names and member pointers of the badge records, from
 * the two halves up to the asset and the pool that refers to badges.
 */
#include "model/BadgeData.h"

namespace Model {

void BadgeSaveData::Describe(Engine::TypeBuilder<BadgeSaveData>& b) {
    b.Field("isUnlock", &BadgeSaveData::isUnlock);
}

void BadgeDefaultSet::Describe(Engine::TypeBuilder<BadgeDefaultSet>& b) {
    b.Field("badgeID", &BadgeDefaultSet::badgeID);
    b.Field("badgeImg", &BadgeDefaultSet::badgeImg);
    b.Field("badgeName", &BadgeDefaultSet::badgeName);
}

// Only the two halves are named here; their inner fields come from their own Describe functions.
void BadgeDataSo::Describe(Engine::TypeBuilder<BadgeDataSo>& b) {
    b.Field("badgeSaveData", &BadgeDataSo::badgeSaveData);
    b.Field("badgeDefaultSet", &BadgeDataSo::badgeDefaultSet);
}

void BadgePool::Describe(Engine::TypeBuilder<BadgePool>& b) {
    b.Field("allBadges", &BadgePool::allBadges);
}

}  // namespace Model
