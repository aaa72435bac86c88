#pragma once
// GlobalEventCtrl: rules on items and events by key (take, give, mark used, ask, move an
// event to a step) and the answer to a "Global" condition of the "判断" command.
//
// Each search takes the first match in pool order, and the match rule differs per
// operation (see each contract line); "contains" is a plain substring test and every
// text contains the empty text. A key that matches nothing is logged and changes nothing.
// None of the item operations redraws the backpack; it shows their effect at its next
// redraw.

#include <string>

#include "core/SingleTon.h"
#include "model/Enums.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"

namespace ViewCtrl {

class GlobalEventCtrl : public Utility::SingleTon<GlobalEventCtrl> {
    BB_COMPONENT(GlobalEventCtrl)
  public:
    Model::EventPoolSo* allEventData = nullptr;  // the events EventSet searches
    Model::ItemPoolSo* itemPoolData = nullptr;   // the items and the backpack list
    Model::TaskPoolSo* taskPoolData = nullptr;   // authored; not read

    // A global condition: false for every id, so "判断" takes its otherwise branch.
    bool GlobalEventTrigger(const std::string& id) const;
    // The first item whose asset name contains itemID leaves the backpack (its first
    // occurrence, if there) and becomes 已消耗.
    void UseItem(const std::string& itemID);
    // The first item whose id is contained in itemID is appended to the backpack (even
    // when already listed) and becomes 已获得.
    void AddItem(const std::string& itemID);
    // The first item whose asset name contains itemID becomes 已消耗; always answers 已消耗.
    Model::ItemState ItemUsed(const std::string& itemID);
    // The state of the first item whose id contains itemID; 未获得 without a pool or a match.
    Model::ItemState ItemHas(const std::string& itemID) const;
    // The first event whose asset name contains eventName moves to step eventIndex, then
    // every active event object refreshes (updateEvents).
    void EventSet(const std::string& eventName, int eventIndex);

  private:
    // ItemUsed for bindings, which call operations without a result.
    void MarkItemUsed(const std::string& itemID) { ItemUsed(itemID); }
    Model::ItemDataSo* ItemNamed(const std::string& itemID, const char* operation) const;
};

}  // namespace ViewCtrl
