#pragma once
// DialogItemBoxShow: the item box of "DialogItemBox", showing an item that was
// received ("道具") or used ("使用"). Its confirm button releases the runner and
// moves it on one line.
//
// Fixed children: "图片" (Image), "名称" (Text), "提示" (Text).

#include "core/HeldLine.h"
#include "engine/Fresh.h"
#include "model/DialogData.h"
#include "ui/InformationBoxSetParent.h"

namespace ViewCtrl {

class DialogItemBoxShow : public Utility::InformationBoxSetParent {
    BB_COMPONENT(DialogItemBoxShow)
  public:
    Model::DialogDataSo* dialogData = nullptr;  // the shared record (scene data)
    Engine::Ref<Engine::Image> itemIcon;        // child "图片"
    Engine::Ref<Engine::Text> itemName;         // child "名称"
    Engine::Ref<Engine::Text> itemHint;         // child "提示"

    // updateDialogItem.
    void RegisterAction() override;
    void UnRegisterAction() override;
    void ChildTransformGet() override;
    // Logs "Item"; shows the record's icon at its own size, its name and its hint.
    void UpdateContent() override;
    // Bound to the confirm button: hides the box, releases the runner, currentI + 1.
    void EnsureEvent() override;

  protected:
    // Takes the hold the item command made for it.
    void OnEnable() override;

  private:
    Engine::Fresh<HeldLine> held_;
};

}  // namespace ViewCtrl
