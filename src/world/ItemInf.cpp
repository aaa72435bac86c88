#include "world/ItemInf.h"

#include <cmath>

#include "audio/MusicCtrl.h"
#include "core/GameManager.h"
#include "core/IDialog.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"
#include "world/ItemCtrl.h"
#include "world/ItemViewCtrl.h"

void ItemInf::Describe(Engine::TypeBuilder<ItemInf>& b) {
    b.Field("theItem", &ItemInf::theItem);
    b.Field("_theIcon", &ItemInf::_theIcon);
    b.Field("itemOriPosition", &ItemInf::itemOriPosition);
    b.Field("gap", &ItemInf::gap);
    b.Field("itemName", &ItemInf::itemName);
    b.Field("leftButton", &ItemInf::leftButton);
    b.Field("rightButton", &ItemInf::rightButton);
    b.Operation("UpdateItemInf", &ItemInf::UpdateItemInf);
    b.Operation("DragAndUse", &ItemInf::DragAndUse);
    b.Operation("DropAndItem", &ItemInf::DropAndItem);
    b.Operation("PickItem", &ItemInf::PickItem);
}

void ItemInf::Awake() {
    wakePosition_ = Object()->WorldPosition();
}

void ItemInf::OnEnable() {
    _theIcon = GetComponent<Engine::Image>();
}

Engine::Vec3 ItemInf::HomePosition() const {
    return itemOriPosition ? itemOriPosition->WorldPosition() : wakePosition_;
}

// ---- showing the item ------------------------------------------------------------------------

void ItemInf::UpdateItemInf() {
    // The backpack may redraw the slot before the slot's own activation took its image.
    if (!_theIcon) _theIcon = GetComponent<Engine::Image>();
    if (Engine::Image* icon = _theIcon.Get()) {
        icon->SetEnabled(theItem != nullptr);
        if (theItem) icon->sprite = theItem->itemDefaultSet.itemIcon;
    }
    if (Engine::Text* name = itemName.Get())
        name->text = theItem ? theItem->itemDefaultSet.itemName : std::string();
}

// ---- the bar under the pointer ---------------------------------------------------------------

bool ItemInf::CheckUsingItem() const {
    ViewCtrl::ItemViewCtrl* view = ViewCtrl::ItemViewCtrl::Instance();
    bool onBar = false;
    if (view && view->itemUI && view->itemUI->activeInHierarchy()) {
        // The bar lies on the canvas, whose coordinates are pixels of the 1920-wide
        // reference screen whatever the window's size.
        const float reach = Reach(kReferenceWidth);
        const Engine::Vec2 pointer = Engine::Input::PointerPosition();
        const Engine::Vec3 home = HomePosition();
        auto near = [&](float x) { return std::fabs(pointer.x - x) <= reach; };
        bool horizontally = near(home.x);
        for (const Engine::Ref<Engine::Button>* arrow : {&view->left, &view->right})
            if (*arrow && near((*arrow)->Object()->WorldPosition().x)) horizontally = true;
        onBar = std::fabs(pointer.y - home.y) <= reach && horizontally;
    }
    return onBar;
}

// ---- drag and drop ---------------------------------------------------------------------------

void ItemInf::DragAndUse() {
    // An empty slot has nothing to use; dragged, it would only be left lying where dropped.
    if (!theItem) return;
    StopRoutine("Shake");
    dragging_ = true;
    const Engine::Vec2 pointer = Engine::Input::PointerPosition();
    Object()->SetWorldPosition({pointer.x, pointer.y, Object()->WorldPosition().z});
}

Engine::SceneObject* ItemInf::EventUnderPointer() const {
    Engine::Camera* camera = Engine::Camera::MainOf(GetScene());
    if (!camera) return nullptr;
    const Engine::Vec3 point = camera->CanvasToWorld(Engine::Input::PointerPosition());
    Engine::BoxCollider2D* hit =
        Engine::Physics2D::RaycastPoint(GetScene(), point.xy(), "InteractEvent");
    return hit ? hit->Object() : nullptr;
}

void ItemInf::DropAndItem() {
    if (!dragging_) return;
    dragging_ = false;
    Model::ItemDataSo* item = theItem;
    const Engine::Vec3 home = HomePosition();
    // Only a held item can be used; anything else just goes home.
    if (!item || item->itemSaveData.itemState != Model::ItemState::已获得) {
        Object()->SetWorldPosition(home);
        return;
    }
    item->itemSaveData.itemState = Model::ItemState::使用中;
    bool matched = false;
    System::GameManager* manager = System::GameManager::Instance();
    System::IDialog* dialog = System::Dialog();
    // Items are used on the map. During a dialog (the bar is shown while a script asks
    // for an item) the runner's current event is the one being played and stays so.
    bool refused = false;
    if (dialog && manager && manager->gameState == System::GameStates::Explore) {
        Engine::SceneObject* target = EventUnderPointer();
        dialog->SetCurrentEvent(target);
        if (ItemCtrl* matcher = ItemCtrl::Instance()) matched = matcher->ItemMatchEvent(item);
        refused = target && !matched;
    }
    Object()->SetWorldPosition(home);
    if (refused) {
        // The child sees and hears that this thing does not want the item.
        StartRoutine("Shake", Shake());
        if (MusicCtrl* music = MusicCtrl::Instance())
            music->PlayInteractSound(MusicCtrl::SoundType::错误);
    }
    if (matched) {
        item->itemSaveData.itemState = Model::ItemState::已消耗;
        if (ViewCtrl::ItemViewCtrl* view = ViewCtrl::ItemViewCtrl::Instance()) {
            view->SetHasItems();
            view->UpdateItemPanel();
        }
        Engine::Log::Write("使用成功");
    } else {
        item->itemSaveData.itemState = Model::ItemState::已获得;
        Engine::Log::Write("使用失败");
    }
    Engine::Log::Write("Drag");
}

Engine::Routine ItemInf::Shake() {
    const Engine::Vec3 home = HomePosition();
    for (float t = 0; t < kShakeSeconds; t += Engine::Clock::deltaTime) {
        // Four quick swings, smaller and smaller.
        const float swing = 16 * (1 - t / kShakeSeconds) * std::sin(t * 4 * 2 * 3.14159265f);
        Object()->SetWorldPosition({home.x + swing, home.y, home.z});
        co_await Engine::NextFrame{};
        if (dragging_) co_return;  // picked up again: the drag has it now
    }
    Object()->SetWorldPosition(home);
}

void ItemInf::PickItem() {
    if (!theItem) return;
    if (ViewCtrl::ItemViewCtrl* view = ViewCtrl::ItemViewCtrl::Instance())
        view->GetCurrentData(theItem);
}
