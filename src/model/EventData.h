#pragma once
// Story events: the saved and authored halves of one event, the event asset that
// owns both, and the pool that lists the events.
//
// Holders keep a pointer to the `EventDataSo` and reach `eventSaveData` through it at
// each use: a continue replaces the saved half as a whole.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace Model {

// What play changes about an event. Field order is the member order of its save file.
struct EventSaveData {
    BB_RECORD(EventSaveData)

    int eventIndex = 0;           // section of the dialog script the next tap plays
    int exchangeImageIndex = -1;  // picture from `exchangedImages`; -1 keeps the object's own
    bool isHide = false;          // not drawn and not tappable
    bool isNew = false;           // shows the "New" marker
    bool isTeamHide = false;      // second hiding flag, set only by content (reset clears it)
    bool isAuto = false;          // starts by itself when its map is entered
    bool isUnlock = false;        // kept in the save file; nothing reads it
    std::string posID;            // role events: scene object the role stands at; empty = nowhere

    bool operator==(const EventSaveData&) const = default;
};

// What the authors set for an event; never written while playing.
struct EventDefaultSet {
    BB_RECORD(EventDefaultSet)

    Engine::TextAsset* dialog = nullptr;           // the script, cut into sections at '|'
    std::vector<Engine::Sprite*> exchangedImages;  // pictures that can replace the object's own
    bool startIsNew = false;
    bool startIsAuto = false;
    bool startIsHide = false;  // ordinary events only
    std::string startPosID;    // role events only
    std::string roleID;        // non-empty marks a role event for the new-game reset
    std::string roleName;      // non-empty marks a role event for visibility

    // The name of `dialog` (the item-match table names events by it); empty without a script.
    std::string EventID() const;
};

// One story event. Its asset name is the event's key, map key "_" event key ("s02_e01").
class EventDataSo : public Engine::Asset {
    BB_RECORD(EventDataSo)
    static constexpr std::string_view kTypeName = "EventDataSo";
    using Engine::Asset::Asset;

    EventSaveData eventSaveData;
    EventDefaultSet eventDefaultSet;
};

// All events, and the speaker pictures of the dialogs. Holds the events, does not own them.
class EventPoolSo : public Engine::Asset {
    BB_RECORD(EventPoolSo)
    static constexpr std::string_view kTypeName = "EventPoolSo";
    using Engine::Asset::Asset;

    std::vector<EventDataSo*> eventPool;       // save, load and reset walk it in this order
    std::vector<Engine::Sprite*> allPostures;  // first whose name contains the speaker is shown
};

}  // namespace Model
