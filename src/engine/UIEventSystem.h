#pragma once
// Pointer routing for the canvases of a scene. Put one UIEventSystem in a scene
// (any object); each frame, in its Update, it reads `Input` and sends notifications
// to widgets (components implementing PointerHandler: Button, InputField, Scrollbar,
// PointerBindings, or the game's own):
//
//   Press      pointer went down over a widget
//   Release    pointer went up; sent from the widget the press began on (even if the
//              pointer has left it)
//   Click      released without dragging over the same widget that was pressed
//   BeginDrag  the held pointer moved `dragThreshold` pixels from where it went down
//   Drag       every frame the held pointer moves while dragging (also at BeginDrag)
//   EndDrag    released after dragging, to the dragged widget
//   Drop       released after dragging, to the widget under the pointer (which is the
//              dragged one itself when it follows the pointer and can be hit)
//
// The widget under the pointer is the topmost raycast target (an active, enabled
// Image or Text with `raycastTarget`): canvases from the top sortingOrder down, and
// in each, later objects in tree order first. From that object a notification goes
// to the first object, walking up through the parents, with a component that takes
// it; every such component on that object gets it. A drag goes to the first object
// up the chain that takes any drag notification. Order on release: Release, then
// Click, or Drop and EndDrag. A press anywhere but on the focused InputField ends
// its editing before the press is sent.

#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/PointerEvent.h"

namespace Engine {

class Scene;

class UIEventSystem : public Component {
    BB_COMPONENT(UIEventSystem)
  public:
    float dragThreshold = 10;  // canvas pixels

    // Routes this frame's pointer input; Update calls it once a frame.
    void Process();
    bool IsDragging() const { return state_->dragging; }
    // The widget the held press began on; none when the pointer is up.
    SceneObject* PressedObject() const { return state_->pressHit.Get(); }

    // The topmost raycast target of `scene`'s canvases at `canvasPoint`; none when
    // the point is over no widget.
    static SceneObject* Raycast(const Scene& scene, Vec2 canvasPoint);
    // The first object from `from` up through its parents with an active component
    // that takes `notification`; none when there is none.
    static SceneObject* FindHandler(SceneObject* from, PointerNotification notification);

  protected:
    void Update() override { Process(); }
    void OnDisable() override;

  private:
    struct State {
        bool pressing = false, dragging = false;
        Vec2 pressPosition, lastPosition;
        ObjectRef pressHit, pressTarget, releaseTarget, clickTarget, dragTarget;
    };
    void Press(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);
    void Deliver(SceneObject* target, PointerNotification n, Vec2 at, SceneObject* hit);

    Fresh<State> state_;
};

}  // namespace Engine
