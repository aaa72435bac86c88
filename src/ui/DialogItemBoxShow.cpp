/*
 * Fills a box with the icon, name and hint of the record's item and keeps the dialog waiting until
 * the player confirms. The hold is taken when the box is enabled and released in EnsureEvent,
 * while updateDialogItem only refreshes the contents.
 */
#include "ui/DialogItemBoxShow.h"

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace ViewCtrl {

using System::GameEvents;

void DialogItemBoxShow::Describe(Engine::TypeBuilder<DialogItemBoxShow>& b) {
    b.Inherit<Utility::InformationBoxSetParent>();
    b.Field("dialogData", &DialogItemBoxShow::dialogData);
    b.Field("itemIcon", &DialogItemBoxShow::itemIcon);
    b.Field("itemName", &DialogItemBoxShow::itemName);
    b.Field("itemHint", &DialogItemBoxShow::itemHint);
}

void DialogItemBoxShow::RegisterAction() {
    GameEvents::updateDialogItem.Subscribe(this, &DialogItemBoxShow::UpdateContent);
}

void DialogItemBoxShow::UnRegisterAction() {
    GameEvents::updateDialogItem.Unsubscribe(this, &DialogItemBoxShow::UpdateContent);
}

void DialogItemBoxShow::ChildTransformGet() {
    childrenFound_ = false;
    itemIcon = GetImg("图片");
    if (!itemIcon) return;
    itemName = GetText("名称");
    if (!itemName) return;
    itemHint = GetText("提示");
    if (!itemHint) return;
    // Reached only with all three children found, which lets UpdateContent use them unchecked.
    childrenFound_ = true;
}

void DialogItemBoxShow::UpdateContent() {
    Engine::Log::Write("Item");
    if (!childrenFound_) return;
    if (!dialogData) {
        Engine::Log::Write(BoxName() + ": dialogData is not set; no item is shown");
        return;
    }
    const Model::DialogItemData& item = dialogData->dialogItemData;
    SetImg(itemIcon.Get(), item.itemIcon);
    // Needs the new sprite in place, since the native size is taken from it.
    itemIcon->SetNativeSize();
    SetText(itemName.Get(), item.itemName);
    SetText(itemHint.Get(), item.itemHint);
}

void DialogItemBoxShow::OnEnable() {
    InformationBoxSetParent::OnEnable();
    held_->Take();
}

void DialogItemBoxShow::EnsureEvent() {
    // Hidden before the release, so that if the runner's next step shows this box again, this call
    // does not close it.
    Object()->SetActive(false);
    held_->Release(BoxName());
}

}  // namespace ViewCtrl
