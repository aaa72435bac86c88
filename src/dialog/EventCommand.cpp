// "事件": changes an event's saved half (shown, hidden, section, picture, automatic),
// then every event object applies its saved half again.

#include <optional>
#include <string>

#include "core/GameEvents.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"
#include "engine/SceneObject.h"
#include "world/DialogSet.h"
#include "world/MapViewCtrl.h"

namespace ViewCtrl {

namespace {

enum class EventChange { Show, Hide, Section, Picture, Auto, Manual };

// The words are authored fields of the runner, not constants, so they are compared at run time.
// The match is on the whole word, and if two fields held the same word the earlier test would win.
std::optional<EventChange> ChangeNamed(const std::string& word, const DialogSpecialSigns& signs) {
    if (word == signs.toEnableWord) return EventChange::Show;
    if (word == signs.toDisableWord) return EventChange::Hide;
    if (word == signs.toEventIndex) return EventChange::Section;
    if (word == signs.toEventImage) return EventChange::Picture;
    if (word == signs.toAutoTrigger) return EventChange::Auto;
    if (word == signs.toManualTrigger) return EventChange::Manual;
    return std::nullopt;
}

// A missing pool is a bad line, while an unknown id gives nullptr and is left to the caller to
// refuse. Empty pool entries are skipped.
Model::EventDataSo* EventNamed(const MapViewCtrl& maps, const std::string& id) {
    if (!maps.mapEventPool) throw BadLine("the MapViewCtrl has no mapEventPool to find events in");
    for (Model::EventDataSo* event : maps.mapEventPool->eventPool)
        if (event && event->name == id) return event;
    return nullptr;
}

// The event object: the first map holding a direct child named `id`.
DialogSet* EventObject(const MapViewCtrl& maps, const std::string& id) {
    // Only direct children are compared. The first child with the name ends the search, so one
    // without a DialogSet gives nullptr even if a later map holds another of that name.
    for (const Engine::ObjectRef& map : maps.maps) {
        if (!map) continue;
        for (const auto& child : map->Children())
            if (child->name == id) return child->GetComponent<DialogSet>();
    }
    return nullptr;
}

}  // namespace

void EventCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string word = line.Text(1);
    // An event's name itself contains the separator, so it is put together again: fields 2 and 3
    // holding "Map" and "3" give "Map_3". Both are read before the word is checked, so a line that
    // lacks either throws BadLine whatever its word.
    const std::string id = line.Text(2) + "_" + line.Text(3);
    const DialogSpecialSigns& signs = runner.dialogSpecialSign;

    std::optional<EventChange> change = ChangeNamed(word, signs);
    if (!change) {
        LogCommand(runner, "事件 knows no \"" + word + "\"; nothing changes");
        System::GameEvents::updateEvents.Raise();
        runner.JumpLine();
        return;
    }
    MapViewCtrl& maps = MapSwitcher();
    Model::EventDataSo* event = EventNamed(maps, id);
    if (!event) throw BadLine("there is no event \"" + id + "\"");
    Model::EventSaveData& save = event->eventSaveData;

    // Each case makes its checks before its first write, so a line refused with BadLine leaves the
    // saved half as it was.
    switch (*change) {
        case EventChange::Show:
            save.isHide = false;
            break;
        case EventChange::Hide:
            save.isHide = true;
            break;
        case EventChange::Section: {
            // With no event object on the maps the section cannot be checked and is stored as
            // given.
            const int section = line.Section(4);
            // Stored, a section the script lacks would play the old one and be saved.
            if (DialogSet* set = EventObject(maps, id); set && !HasSection(*set, section))
                throw BadLine("the event \"" + id + "\" has no section " + std::to_string(section));
            save.eventIndex = section;
            // Another event moved on by this dialog is marked new; the one playing is not.
            if (!runner.State().currentEvent || runner.State().currentEvent->name != event->name)
                save.isNew = true;
            // Moving an event to a section also shows it again, undoing an earlier hide.
            save.isHide = false;
            break;
        }
        case EventChange::Picture: {
            const int picture = line.Number(4);
            // Unlike a section, a picture needs the event object, because the range comes from its
            // own data: with 3 pictures, 0 to 2 pass and 3 is refused.
            DialogSet* set = EventObject(maps, id);
            if (!set || !set->eventData)
                throw BadLine("no map holds an event object \"" + id + "\" to change its picture");
            const auto& pictures = set->eventData->eventDefaultSet.exchangedImages;
            if (picture < 0 || static_cast<std::size_t>(picture) >= pictures.size())
                throw BadLine("the event \"" + id + "\" has no picture " + std::to_string(picture) +
                              " (it has " + std::to_string(pictures.size()) + ")");
            set->eventData->eventSaveData.exchangeImageIndex = picture;
            set->ChangeImage(picture);
            break;
        }
        case EventChange::Auto:
            save.isAuto = true;
            break;
        case EventChange::Manual:
            save.isAuto = false;
            break;
    }
    // Reached by every change that did not throw. The line holds nothing, so the runner steps to
    // the next one without waiting for a tap.
    System::GameEvents::updateEvents.Raise();
    runner.JumpLine();
}

}  // namespace ViewCtrl
