#pragma once
// DialogSet: an event object on a map, linked to one story event. It keeps the object
// in line with the event's saved half (shown or hidden, picture, "New" marker,
// tappable), cuts from the event's script the section its current step plays, and
// hands that section to the dialog runner when the runner finds the object tapped.
// A few event objects double as map navigation and are moved to fixed places.
//
// Sections: fields - initialization - refresh from the saved half - navigation -
// runner hand-over - channels.

#include <string>

#include "core/IRegister.h"
#include "engine/BoxCollider2D.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/SpriteDisplay.h"
#include "model/EventData.h"

namespace ViewCtrl {

class DialogSet : public Engine::Component, public Utility::IRegister {
    BB_COMPONENT(DialogSet)
  public:
    // ---- fields, in authored order
    Model::EventPoolSo* eventPoolData = nullptr;        // set: the object is tappable
    Model::EventDataSo* eventData = nullptr;            // the event this object shows
    Model::EventDefaultSet eventDefaultSet;             // copy taken at initialization, to inspect
    Model::EventSaveData eventSaveData;                 // copy taken at initialization, to inspect
    bool is2D = false;                                  // set at creation: works with a 2D collider
    Engine::ObjectRef newHint;                          // the direct child "New", found at init
    Engine::Ref<Engine::SpriteDisplay> thisRender;      // own sprite display (world objects)
    Engine::Ref<Engine::SpriteDisplay> attachedRender;  // hidden and shown with the object
    Engine::Ref<Engine::Image> thisUIRender;            // own image widget (UI objects)
    Engine::Ref<Engine::BoxCollider2D> thisCollider2D;  // makes the object tappable
    bool isUI = false;                                  // drawn by an image widget
    char32_t splitChar = U'|';                          // separates the script's sections
    std::string currentEventContent;                    // the section of the current step
    bool isMapBt = false;                               // the map button
    bool isLeftTrans = false;                           // the left transition zone
    bool isRightTrans = false;                          // the right transition zone

    // ---- initialization (DialogSetInit runs the five steps in this order)
    // Full initialization; also the gameReset handler.
    void DialogSetInit();
    // With eventPoolData: puts the object on the layer "InteractEvent".
    void EventDataInitiate();
    // Takes the image widget (isUI) or, for world objects, the sprite display.
    void CheckIfUI();
    // Copies the two halves of eventData for inspection.
    void ShowDataContent();
    // newHint = the direct child named "New", or none.
    void FindNewHint();
    // Takes the object's 2D collider, adding a box collider when it has none.
    void CheckCollider();

    // ---- refresh from the saved half
    // Applies the saved half: role place, section, picture, hidden, "New" (updateEvents).
    void UpdateAllEventSetInfor();
    // currentEventContent = section eventIndex of the script; an invalid index keeps it.
    void PreLoadCurrentContent();
    // Shows replacement picture `index`; -1 or an index outside the list changes nothing.
    void ChangeImage(int index);
    // Hides (not drawn, not tappable) or shows the object; the object itself stays active.
    void EventChangeHide(bool hide);
    // The "New" marker is shown exactly when `isNew` and the event is not hidden.
    void EventShowNewHint(bool isNew);

    // ---- navigation
    // Moves the map button or a transition zone to its fixed place; others unchanged.
    void MapIconRepos();

    // ---- runner hand-over (findTheEvent)
    // When theClickedEvent is this object, the runner's currentEventContent takes the section.
    void SendCurrentContentToDialogCtrl(Engine::SceneObject* theClickedEvent);
    // Adds the punch (FreeJuicy) and the interaction sound (InteractSound, 正确).
    void GetJuicy();

    // ---- channels: gameReset, findTheEvent, updateEvents
    void RegisterAction() override;
    void UnRegisterAction() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ViewCtrl
