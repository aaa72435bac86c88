#pragma once
// ItemCtrl: the item-match table and the decision whether a backpack item dropped on
// an event object fits it (the single instance of its type).
//
// The table is a text of lines, each "item id|event name|required step|new step" (more
// fields are ignored; fields are cleaned of '\r', '\n' and '\t'). The event name is the
// name of the event's dialog script. Lines are tried in order and the first one whose
// item id, event name and required step all equal the dropped item's id, the event's
// script name and its current step wins: the event moves to the new step and its dialog
// starts there. An empty line, or one with fewer than four fields or with a step that is
// not a whole number of 0 or more, is skipped with a log line naming it.

#include <string>
#include <vector>

#include "core/SingleTon.h"
#include "engine/Asset.h"
#include "model/ItemData.h"

class ItemCtrl : public Utility::SingleTon<ItemCtrl> {
    BB_COMPONENT(ItemCtrl)
  public:
    Engine::TextAsset* itemMatchText = nullptr;  // the item-match table (content)
    std::vector<std::string> allInfLines;        // the table cut at line feeds

    // Reads the table again into allInfLines and the rules; runs at each activation.
    void LoadItemAsset();
    // With the dialog runner's currentEvent as the drop target: on the first fitting rule
    // moves that event to the rule's new step, restarts the dialog there, enters Dialog
    // and answers true; false without a target, an item or a fitting rule.
    bool ItemMatchEvent(Model::ItemDataSo* itemID);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    struct Rule {
        std::string itemID;
        std::string eventName;
        int requiredStep = 0;
        int newStep = 0;
    };
    std::vector<Rule> rules_;
};
