// "道具": the player receives an item, uses one up, is asked to present one, or the
// dialog branches on whether one was received.
//
// The item is the first of the pool whose id is contained in F2. A key that names no
// item is a bad line (logged, passed over): nothing changes and no box waits for a
// confirmation that cannot come.

#include "core/GameEvents.h"
#include "core/UIParts.h"
#include "dialog/CommandEndings.h"
#include "dialog/CommandTable.h"
#include "dialog/Commands.h"
#include "dialog/DialogCtrl.h"
#include "engine/Log.h"
#include "world/ItemViewCtrl.h"

namespace ViewCtrl {

using Model::ItemState;
using System::GameEvents;

namespace {

Model::ItemDataSo* FindItem(const DialogCtrl& runner, const std::string& key) {
    if (!runner.itemPoolData) throw BadLine("the dialog runner has no item pool");
    for (Model::ItemDataSo* item : runner.itemPoolData->itemDataPool)
        if (item && key.find(item->itemDefaultSet.id) != std::string::npos) return item;
    throw BadLine("no item's id is contained in \"" + key + "\"");
}

// The backpack list from the item states, and the slot redrawn. Before the bar has ever
// been shown there is no backpack instance yet; the list is still kept right.
void RedrawBackpack(DialogCtrl& runner) {
    if (ItemViewCtrl* view = ItemViewCtrl::Instance()) {
        view->SetHasItems();
        view->UpdateItemPanel();
    } else {
        ItemViewCtrl::SetHasItems(*runner.itemPoolData);
    }
}

// What the item box shows.
void FillItemBox(DialogCtrl& runner, const Model::ItemDataSo& item, const char* hint) {
    Model::DialogItemData& box = runner.dialogData->dialogItemData;
    box.itemHint = hint;
    box.itemName = item.itemDefaultSet.itemName;
    box.itemIcon = item.itemDefaultSet.itemIcon;
}

// The item box is shown before its channel is raised: it hears the channel only while
// active. A box that cannot be shown does not hold the line.
void ShowItemBox(DialogCtrl& runner, const LineFields& line) {
    if (HoldOnBox(runner, line, "DialogItemBox")) GameEvents::updateDialogItem.Raise();
}

}  // namespace

void ItemCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string sub = line.Text(1);
    const std::string key = line.Text(2);
    const DialogSpecialSigns& signs = runner.dialogSpecialSign;
    const bool asks = sub == signs.toItemDataWord;
    const bool branches = sub == signs.toItemContainWord;
    int first = 0, second = 0;
    if (asks || branches) {
        first = line.Section(4);
        second = line.Section(5);
        RequireSection(runner, first);
        RequireSection(runner, second);
    }
    Engine::Log::Write(key);
    Model::ItemDataSo* item = FindItem(runner, key);
    Engine::Log::Write(item->name);

    if (sub == signs.toItemShowWord) {
        FillItemBox(runner, *item, "道具");
        item->itemSaveData.itemState = ItemState::已获得;
        RedrawBackpack(runner);
        ShowItemBox(runner, line);
        GameEvents::updateItemInterface.Raise();
    } else if (sub == signs.toItemUseWord) {
        if (item->itemSaveData.itemState != ItemState::已获得) {
            runner.JumpLine();
            return;
        }
        FillItemBox(runner, *item, "使用");
        item->itemSaveData.itemState = ItemState::已消耗;
        // The used-up item leaves the backpack now: left in the slot it could still be
        // dragged onto an event, and a failed try would give it back.
        RedrawBackpack(runner);
        ShowItemBox(runner, line);
    } else if (asks) {
        ItemViewCtrl* view = ItemViewCtrl::Instance();
        // A bar that was never shown has not woken yet: showing it wakes it.
        if (UIParts* parts = UIParts::Instance(); !view && parts) {
            parts->SetUIPartsActive("ItemUI", true);
            view = ItemViewCtrl::Instance();
        }
        if (!view) {
            LogLine(runner, line, "there is no backpack to present an item from; it moves on");
            runner.JumpLine();
            return;
        }
        Model::DialogItemData& box = runner.dialogData->dialogItemData;
        box.rightBranch = first;
        box.wrongBranch = second;
        box.selectedItem = item;
        // Held first: the backpack takes this hold as it begins presenting.
        runner.Hold("道具 出示");
        view->BeginPresenting();
        GameEvents::updateItemInterface.Raise();
    } else if (branches) {
        const ItemState state = item->itemSaveData.itemState;
        const bool received = state == ItemState::已获得 || state == ItemState::已消耗;
        System::Commands().ForceChangeEventIndexCommand(runner.State().currentEvent.Get(),
                                                        received ? second : first);
        runner.ForcedContinueDialog();
    }
    // Any other word: the line stays until the next tap.
}

}  // namespace ViewCtrl
