#pragma once
// ItemInf: the backpack slot. It shows one held item (icon and name), follows the
// pointer from the first move of a press on it (no tap first), and on release tries the
// item on the event object under the pointer; it always goes back to its home place. An
// event that does not take the item refuses it: the slot shakes at home for a moment
// and the wrong-sound plays. The dialog runner asks it every
// frame whether the pointer is on the backpack bar, so a tap on the bar never starts an
// event behind it.
//
// The content binds DragAndUse to the slot's "Drag" notification, DropAndItem to its
// "EndDrag" notification (sent to the dragged widget however the drag ends) and, for
// presenting an item on a script's request, PickItem to its "Click".

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "model/ItemData.h"

class ItemInf : public Engine::Component {
    BB_COMPONENT(ItemInf)
  public:
    // Width of the reference screen the reach `gap` is given for.
    static constexpr float kReferenceWidth = 1920;

    Model::ItemDataSo* theItem = nullptr;  // the item shown; none for an empty backpack
    Engine::Ref<Engine::Image> _theIcon;   // the slot's own image, taken at each activation
    Engine::ObjectRef itemOriPosition;     // marks the home place; none: where the slot woke
    float gap = 20;                        // reach of the bar, pixels of a 1920-wide screen
    Engine::Ref<Engine::Text> itemName;    // shows the item's name
    Engine::ObjectRef leftButton;          // authored; not read
    Engine::ObjectRef rightButton;         // authored; not read

    // The icon is shown exactly when there is an item; the name shows its name or nothing.
    void UpdateItemInf();
    // The pointer is within the reach of the slot's home or of an arrow while the bar is
    // shown (the dialog runner's isUsingItem).
    bool CheckUsingItem() const;
    // With an item: the slot is put at the pointer.
    void DragAndUse();
    // After a drag: tries the item on the event under the pointer (in Explore only) and
    // puts the slot home; a fit uses the item up and redraws the backpack.
    void DropAndItem();
    // The item in the slot becomes the one the player presents (ItemViewCtrl.GetCurrentData).
    void PickItem();

    // The reach in pixels on a screen `screenWidth` pixels wide.
    float Reach(float screenWidth) const { return gap / kReferenceWidth * screenWidth; }
    // The home place in canvas pixels.
    Engine::Vec3 HomePosition() const;
    // The refused item is still shaking at home.
    bool IsShaking() const { return IsRoutineRunning("Shake"); }

    static constexpr float kShakeSeconds = 0.4f;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Engine::Routine Shake();
    // The event object under the pointer (layer "InteractEvent"), or none.
    Engine::SceneObject* EventUnderPointer() const;

    Engine::Vec3 wakePosition_;
    bool dragging_ = false;  // DragAndUse moved the slot; DropAndItem has not run yet
};
