/*
 * Keeps the backpack list, the shown index and the slot in step, and carries a script's request
 * for an item through to its answer. SetHasItems rebuilds the list from the item states and
 * UpdateItemPanel then draws from it, so they run in that order. BeginPresenting opens a request,
 * GetCurrentData or the slot supplies the item, and SendCurrentDataToDialogCtrl turns it into a
 * branch for the dialog. `presenting_` marks the time in which an answer is accepted.
 */
#include "world/ItemViewCtrl.h"

#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "core/UIParts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "model/DialogData.h"
#include "world/DialogSet.h"

namespace ViewCtrl {

using System::GameEvents;

void ItemViewCtrl::Describe(Engine::TypeBuilder<ItemViewCtrl>& b) {
    b.Field("currentItemData", &ItemViewCtrl::currentItemData);
    b.Field("allItemDatas", &ItemViewCtrl::allItemDatas);
    b.Field("currentItemI", &ItemViewCtrl::currentItemI);
    b.Field("currentSlot", &ItemViewCtrl::currentSlot);
    b.Field("left", &ItemViewCtrl::left);
    b.Field("right", &ItemViewCtrl::right);
    b.Field("itemUI", &ItemViewCtrl::itemUI);
    b.Field("presentButtons", &ItemViewCtrl::presentButtons);
    b.Operation("SetHasItems", &ItemViewCtrl::SetHasItems);
    b.Operation("UpdateItemPanel", &ItemViewCtrl::UpdateItemPanel);
    b.Operation("SwitchItem", &ItemViewCtrl::SwitchItem);
    b.Operation("ToggleItemIcon", &ItemViewCtrl::ToggleItemIcon);
    b.Operation("ChangToExplore", &ItemViewCtrl::ChangToExplore);
    b.Operation("SendCurrentDataToDialogCtrl", &ItemViewCtrl::SendCurrentDataToDialogCtrl);
}

// ---- lifecycle -------------------------------------------------------------------------------

void ItemViewCtrl::Awake() {
    SingleTon::Awake();
}

void ItemViewCtrl::OnEnable() {
    if (Instance() != this) return;  // a duplicate, destroyed at the end of this frame
    // Not undone on deactivation: the bar is hidden during every dialog and must still
    // redraw when an item arrives. Subscribing at each activation would redraw once more
    // per activation.
    if (!subscribed_) {
        GameEvents::updateItemInterface.Subscribe(this, &ItemViewCtrl::UpdateItemPanel);
        subscribed_ = true;
    }
    SetHasItems();
    UpdateItemPanel();
}

// A duplicate leaves OnEnable before subscribing, so the flag keeps it from removing a
// subscription it never made.
void ItemViewCtrl::OnDestroy() {
    if (!subscribed_) return;
    GameEvents::updateItemInterface.Unsubscribe(this, &ItemViewCtrl::UpdateItemPanel);
    subscribed_ = false;
}

// ---- backpack --------------------------------------------------------------------------------

void ItemViewCtrl::SetHasItems() {
    if (!allItemDatas) {
        Engine::Log::Write("ItemViewCtrl: allItemDatas is not set; the backpack stays as it is");
        return;
    }
    SetHasItems(*allItemDatas);
}

void ItemViewCtrl::SetHasItems(Model::ItemPoolSo& pool) {
    // Rebuilding gives the list the order of itemDataPool, not the order in which items were
    // obtained. Items in the state 使用中 or 已消耗 drop out here.
    pool.itemHasPool.clear();
    for (Model::ItemDataSo* item : pool.itemDataPool)
        if (item && item->itemSaveData.itemState == Model::ItemState::已获得)
            pool.itemHasPool.push_back(item);
}

void ItemViewCtrl::UpdateItemPanel() {
    const int count = allItemDatas ? static_cast<int>(allItemDatas->itemHasPool.size()) : 0;
    // Wraps the index at both ends: with three items, 3 becomes 0 and -1 becomes 2. An index left
    // too high by a shorter list also returns to 0. With an empty list, -1 stays -1 until items
    // arrive.
    if (currentItemI >= count)
        currentItemI = 0;
    else if (currentItemI < 0)
        currentItemI = count - 1;
    ItemInf* slot = currentSlot.Get();
    if (!slot) {
        Engine::Log::Write("ItemViewCtrl: currentSlot is not set; the backpack shows nothing");
        return;
    }
    // The count is tested first because with no items the pool may be null and the index may be
    // -1.
    slot->theItem = count == 0 ? nullptr : allItemDatas->itemHasPool[currentItemI];
    slot->UpdateItemInf();
}

// Steps the index without a check and relies on UpdateItemPanel to wrap it before it is used.
void ItemViewCtrl::SwitchItem(bool right) {
    currentItemI += right ? 1 : -1;
    UpdateItemPanel();
    Engine::Log::Write("Switch");
}

// ---- controls --------------------------------------------------------------------------------

void ItemViewCtrl::ToggleItemIcon() {
    if (itemUI) itemUI->SetActive(!itemUI->activeSelf());
}

void ItemViewCtrl::ChangToExplore() {
    GameEvents::gameChangeState.Raise(System::GameStates::Explore);
}

// Only remembers the pick; the dialog gets no answer until SendCurrentDataToDialogCtrl runs.
void ItemViewCtrl::GetCurrentData(Model::ItemDataSo* currentData) {
    currentItemData = currentData;
}

// ---- presenting an item ------------------------------------------------------------------------

void ItemViewCtrl::BeginPresenting() {
    presenting_ = true;
    held_->Take();
    // A pick left from an earlier request must not answer this one.
    currentItemData = nullptr;
    // The bar is hidden during a dialog; the player has to see it to choose.
    if (UIParts* parts = UIParts::Instance()) parts->SetUIPartsActive("ItemUI", true);
    // ToggleItemIcon may have switched this object off by itself, so it is switched on here as
    // well as through UIParts.
    if (itemUI) itemUI->SetActive(true);
    if (presentButtons) presentButtons->SetActive(true);
}

// Closes the request but leaves the bar as it is and does not touch `held_`; letting the dialog go
// on is up to the caller.
void ItemViewCtrl::EndPresenting() {
    presenting_ = false;
    currentItemData = nullptr;
    if (presentButtons) presentButtons->SetActive(false);
}

// Empty when there is no runner or no dialog record. Items are compared by pointer, so the pick
// must be the very asset the record names. With rightBranch 2 and wrongBranch 5, that asset gives
// 2, while another item, no item or giving up gives 5.
std::optional<int> ItemViewCtrl::FindTheBranch(bool giveUp) const {
    System::IDialog* dialog = System::Dialog();
    Model::DialogDataSo* record = dialog ? dialog->DialogRecord() : nullptr;
    if (!record) return std::nullopt;
    const Model::DialogItemData& asked = record->dialogItemData;
    const bool right = !giveUp && currentItemData && currentItemData == asked.selectedItem;
    return right ? asked.rightBranch : asked.wrongBranch;
}

void ItemViewCtrl::SendCurrentDataToDialogCtrl(bool giveUp) {
    // The first answer clears `presenting_`, so a second press on the buttons ends here and cannot
    // branch the dialog again.
    if (!presenting_) {
        Engine::Log::Write("ItemViewCtrl: no script is asking for an item; the answer is ignored");
        return;
    }
    System::IDialog* dialog = System::Dialog();
    if (!dialog) {
        Engine::Log::Write("ItemViewCtrl: there is no dialog runner to answer");
        EndPresenting();
        return;
    }
    Engine::SceneObject* event = dialog->CurrentEvent();
    auto* set = event ? event->GetComponent<DialogSet>() : nullptr;
    // The slot shows one item at a time: showing it is choosing it.
    if (!giveUp && !currentItemData && currentSlot) currentItemData = currentSlot->theItem;
    // Must come before EndPresenting, which clears currentItemData; read afterwards, even the
    // right item would give wrongBranch.
    const std::optional<int> branch = FindTheBranch(giveUp);
    // Closed before the dialog moves on, so that a new request raised by the continued dialog
    // would not be cancelled by the end of this one.
    EndPresenting();
    if (!set || !set->eventData || !branch) {
        // No event to branch: the line that asked is passed over, so the dialog goes on.
        Engine::Log::Write(
            "ItemViewCtrl: the dialog that asked for an item has no event to "
            "branch; it moves on");
        held_->Release("ItemViewCtrl");
        return;
    }
    held_->ContinueAt(event, *branch, "ItemViewCtrl", System::DialogRestart::Reshown);
}

}  // namespace ViewCtrl
