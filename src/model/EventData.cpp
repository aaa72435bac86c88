/*
 * Describes the event records to the engine's type builder and derives an event's ID from its
 * script. The asset joins the saved and the authored half as two nested fields, and the pool
 * refers to events by pointer.
 */
#include "model/EventData.h"

namespace Model {

// Keep these lines in the order of the struct's members, since that order is also the one of the
// save file.
void EventSaveData::Describe(Engine::TypeBuilder<EventSaveData>& b) {
    b.Field("eventIndex", &EventSaveData::eventIndex);
    b.Field("exchangeImageIndex", &EventSaveData::exchangeImageIndex);
    b.Field("isHide", &EventSaveData::isHide);
    b.Field("isNew", &EventSaveData::isNew);
    b.Field("isTeamHide", &EventSaveData::isTeamHide);
    b.Field("isAuto", &EventSaveData::isAuto);
    b.Field("isUnlock", &EventSaveData::isUnlock);
    b.Field("posID", &EventSaveData::posID);
}

void EventDefaultSet::Describe(Engine::TypeBuilder<EventDefaultSet>& b) {
    b.Field("dialog", &EventDefaultSet::dialog);
    b.Field("exchangedImages", &EventDefaultSet::exchangedImages);
    b.Field("startIsNew", &EventDefaultSet::startIsNew);
    b.Field("startIsAuto", &EventDefaultSet::startIsAuto);
    b.Field("startIsHide", &EventDefaultSet::startIsHide);
    b.Field("startPosID", &EventDefaultSet::startPosID);
    b.Field("roleID", &EventDefaultSet::roleID);
    b.Field("roleName", &EventDefaultSet::roleName);
}

// Worked out anew at each call, so it follows a change of `dialog`; two events sharing one script
// get the same ID.
std::string EventDefaultSet::EventID() const {
    return dialog ? dialog->name : std::string();
}

void EventDataSo::Describe(Engine::TypeBuilder<EventDataSo>& b) {
    b.Field("eventSaveData", &EventDataSo::eventSaveData);
    b.Field("eventDefaultSet", &EventDataSo::eventDefaultSet);
}

void EventPoolSo::Describe(Engine::TypeBuilder<EventPoolSo>& b) {
    b.Field("eventPool", &EventPoolSo::eventPool);
    b.Field("allPostures", &EventPoolSo::allPostures);
}

}  // namespace Model
