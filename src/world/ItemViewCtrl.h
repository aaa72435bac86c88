#pragma once
// ItemViewCtrl: the backpack bar (the single instance of its type). It rebuilds the list
// of held items from the item states, pages through it with the two arrows (wrapping at
// both ends) and shows the current one in the slot. When a script asks the player to
// present an item it shows the bar and its present controls during the dialog, and the
// confirm or give-up answer sends the event to the script's right or wrong section.
//
// It follows updateItemInterface from its first activation until it is destroyed, so the
// list is redrawn also while the bar is hidden.
//
// Sections: fields - backpack - controls - presenting an item.

#include <optional>

#include "core/HeldLine.h"
#include "core/SingleTon.h"
#include "engine/Button.h"
#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "model/ItemData.h"
#include "world/ItemInf.h"

namespace ViewCtrl {

class ItemViewCtrl : public Utility::SingleTon<ItemViewCtrl> {
    BB_COMPONENT(ItemViewCtrl)
  public:
    // ---- fields, in authored order
    Model::ItemDataSo* currentItemData = nullptr;  // the item the player picked to present
    Model::ItemPoolSo* allItemDatas = nullptr;     // itemHasPool: the backpack; itemDataPool: all
    int currentItemI = 0;                          // index in itemHasPool of the shown item
    Engine::Ref<ItemInf> currentSlot;              // the slot
    Engine::Ref<Engine::Button> left;              // the arrows
    Engine::Ref<Engine::Button> right;
    Engine::ObjectRef itemUI;          // the backpack bar
    Engine::ObjectRef presentButtons;  // confirm and give-up; shown only while asked to present

    // ---- backpack
    // itemHasPool = every item of itemDataPool in state 已获得, in list order.
    void SetHasItems();
    // The same rule for any pool (used before the bar has ever been shown).
    static void SetHasItems(Model::ItemPoolSo& pool);
    // Brings currentItemI back into the list (past the end: 0, below 0: the last) and shows
    // that item in the slot, or an empty slot for an empty backpack.
    void UpdateItemPanel();
    // One item to the right (or left), wrapping; logs "Switch".
    void SwitchItem(bool right);

    // ---- controls
    // Shows the bar when hidden, hides it when shown.
    void ToggleItemIcon();
    // gameChangeState(Explore).
    void ChangToExplore();
    // currentItemData = currentData.
    void GetCurrentData(Model::ItemDataSo* currentData);

    // ---- presenting an item (the "道具" command with "出示")
    // The script waits for an item: shows the bar and the present controls and forgets
    // any earlier pick.
    void BeginPresenting();
    // True from BeginPresenting until the player answers.
    bool IsPresenting() const { return presenting_; }
    // The section the answer leads to: the script's wrong section when giving up, otherwise
    // the right section when currentItemData is the asked item, else the wrong one; none
    // without a dialog record.
    std::optional<int> FindTheBranch(bool giveUp) const;
    // The player's answer while presenting (confirm: false, give up: true): without a pick
    // the item shown in the slot is presented; the event's new section is handed to the
    // runner and the dialog goes on there. Nothing when no item was asked for.
    void SendCurrentDataToDialogCtrl(bool giveUp);

  protected:
    void Awake() override;
    // The first time: subscribes UpdateItemPanel to updateItemInterface. Every time:
    // SetHasItems, UpdateItemPanel.
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void EndPresenting();

    bool subscribed_ = false;
    bool presenting_ = false;
    Engine::Fresh<HeldLine> held_;  // the hold of the line that asked for an item
};

}  // namespace ViewCtrl
