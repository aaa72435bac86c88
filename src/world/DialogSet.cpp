/*
 * Keeps a map object in step with its story event and passes the event's current script section to
 * the dialog runner. Awake finds or adds the components the object works with, and
 * UpdateAllEventSetInfor then applies the event's saved half to them, again at each enabling and
 * each updateEvents. The section cut during that refresh waits in currentEventContent until
 * findTheEvent names this object. Channels are followed only while the object is enabled, so
 * hiding works on drawing and collider and leaves the object active.
 */
#include "world/DialogSet.h"

#include <optional>

#include "audio/InteractSound.h"
#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "core/ScriptSyntax.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "world/FreeJuicy.h"

namespace ViewCtrl {

using System::GameEvents;

namespace {
// Fixed places of the navigation objects, world units.
constexpr Engine::Vec3 kMapPos{7, 3.7f, 0};
constexpr Engine::Vec3 kMapScale{0.9f, 0.9f, 0};
constexpr Engine::Vec3 kLeftPos{-7.5f, 0, 0};
// Around the left position, at scale 1, this box covers x from -7.9 to -7.1 and y from -4.5 to
// 4.5.
constexpr Engine::Vec2 kLeftBox{0.8f, 9};
constexpr Engine::Vec3 kRightPos{7.4f, -1.4f, 0};
// Around the right position, at scale 1, this box covers x from 6.9 to 7.9 and y from -4.4 to 1.6.
constexpr Engine::Vec2 kRightBox{1, 6};
}  // namespace

void DialogSet::Describe(Engine::TypeBuilder<DialogSet>& b) {
    b.Field("eventPoolData", &DialogSet::eventPoolData);
    b.Field("eventData", &DialogSet::eventData);
    b.Field("eventDefaultSet", &DialogSet::eventDefaultSet);
    b.Field("eventSaveData", &DialogSet::eventSaveData);
    b.Field("is2D", &DialogSet::is2D);
    b.Field("newHint", &DialogSet::newHint);
    b.Field("thisRender", &DialogSet::thisRender);
    b.Field("attachedRender", &DialogSet::attachedRender);
    b.Field("thisUIRender", &DialogSet::thisUIRender);
    b.Field("thisCollider2D", &DialogSet::thisCollider2D);
    b.Field("isUI", &DialogSet::isUI);
    b.Field("splitChar", &DialogSet::splitChar);
    b.Field("currentEventContent", &DialogSet::currentEventContent);
    b.Field("isMapBt", &DialogSet::isMapBt);
    b.Field("isLeftTrans", &DialogSet::isLeftTrans);
    b.Field("isRightTrans", &DialogSet::isRightTrans);
    b.Operation("DialogSetInit", &DialogSet::DialogSetInit);
    b.Operation("EventDataInitiate", &DialogSet::EventDataInitiate);
    b.Operation("CheckIfUI", &DialogSet::CheckIfUI);
    b.Operation("ShowDataContent", &DialogSet::ShowDataContent);
    b.Operation("FindNewHint", &DialogSet::FindNewHint);
    b.Operation("CheckCollider", &DialogSet::CheckCollider);
    b.Operation("UpdateAllEventSetInfor", &DialogSet::UpdateAllEventSetInfor);
    b.Operation("PreLoadCurrentContent", &DialogSet::PreLoadCurrentContent);
    b.Operation("ChangeImage", &DialogSet::ChangeImage);
    b.Operation("EventChangeHide", &DialogSet::EventChangeHide);
    b.Operation("EventShowNewHint", &DialogSet::EventShowNewHint);
    b.Operation("MapIconRepos", &DialogSet::MapIconRepos);
    b.Operation("GetJuicy", &DialogSet::GetJuicy);
    b.Operation("RegisterAction", &DialogSet::RegisterAction);
    b.Operation("UnRegisterAction", &DialogSet::UnRegisterAction);
}

// ---- lifecycle -------------------------------------------------------------------------

void DialogSet::Awake() {
    is2D = true;
    DialogSetInit();
    // An object that already carries FreeJuicy keeps its own set-up: GetJuicy is skipped whole, so
    // no InteractSound is added either.
    if (!GetComponent<FreeJuicy>()) GetJuicy();
}

void DialogSet::OnEnable() {
    RegisterAction();
    // Catches up on changes announced while the object was disabled and not subscribed.
    UpdateAllEventSetInfor();
    // Comes after the refresh, since ChangeImage may give a transition zone a sprite that this
    // step takes off again.
    MapIconRepos();
}

void DialogSet::OnDisable() {
    UnRegisterAction();
}

void DialogSet::RegisterAction() {
    GameEvents::gameReset.Subscribe(this, &DialogSet::DialogSetInit);
    GameEvents::findTheEvent.Subscribe(this, &DialogSet::SendCurrentContentToDialogCtrl);
    GameEvents::updateEvents.Subscribe(this, &DialogSet::UpdateAllEventSetInfor);
}

void DialogSet::UnRegisterAction() {
    GameEvents::gameReset.Unsubscribe(this, &DialogSet::DialogSetInit);
    GameEvents::findTheEvent.Unsubscribe(this, &DialogSet::SendCurrentContentToDialogCtrl);
    GameEvents::updateEvents.Unsubscribe(this, &DialogSet::UpdateAllEventSetInfor);
}

// ---- initialization --------------------------------------------------------------------

void DialogSet::DialogSetInit() {
    EventDataInitiate();
    CheckIfUI();
    ShowDataContent();
    FindNewHint();
    CheckCollider();
    // Has to come last: it draws through the renderer, marker and collider that the steps above
    // look up.
    UpdateAllEventSetInfor();
}

void DialogSet::EventDataInitiate() {
    if (eventPoolData) Object()->layer = GetScene().DefineLayer("InteractEvent");
}

void DialogSet::CheckIfUI() {
    // An image widget wins over a sprite display. With isUI already set and no image found,
    // neither reference is changed.
    if (auto* image = GetComponent<Engine::Image>()) {
        isUI = true;
        thisUIRender = image;
    } else if (!isUI) {
        thisRender = GetComponent<Engine::SpriteDisplay>();
    }
}

void DialogSet::ShowDataContent() {
    // The refresh reads eventData itself and not these copies, so editing a copy does not alter
    // what it shows.
    eventDefaultSet = eventData ? eventData->eventDefaultSet : Model::EventDefaultSet{};
    eventSaveData = eventData ? eventData->eventSaveData : Model::EventSaveData{};
}

void DialogSet::FindNewHint() {
    // Cleared first, so that a repeated initialization does not keep a marker that is no longer a
    // child.
    newHint = nullptr;
    for (const auto& child : Object()->Children())
        if (child->name == "New") {
            newHint = child.get();
            return;
        }
}

void DialogSet::CheckCollider() {
    auto* collider = GetComponent<Engine::BoxCollider2D>();
    if (!collider) collider = Object()->AddComponent<Engine::BoxCollider2D>();
    thisCollider2D = collider;
}

// ---- refresh from the saved half ----------------------------------------------------------

void DialogSet::UpdateAllEventSetInfor() {
    if (!eventData) return;
    Model::EventSaveData& save = eventData->eventSaveData;
    // A role stands at one of its places: every object carrying it writes its own answer
    // into the shared saved half and applies it at once.
    if (!eventData->eventDefaultSet.roleName.empty()) save.isHide = Object()->name != save.posID;
    PreLoadCurrentContent();
    ChangeImage(save.exchangeImageIndex);
    EventChangeHide(save.isHide || save.isTeamHide);
    EventShowNewHint(save.isNew);
}

void DialogSet::PreLoadCurrentContent() {
    if (!eventData || !eventData->eventDefaultSet.dialog) return;
    std::optional<std::string> section = ScriptSyntax::SectionAt(
        eventData->eventDefaultSet.dialog->text, eventData->eventSaveData.eventIndex, splitChar);
    // Without a section the text of the last valid step stays, and a tap hands that over.
    if (section) currentEventContent = std::move(*section);
}

void DialogSet::ChangeImage(int index) {
    if (index == -1 || !eventData) return;
    const auto& images = eventData->eventDefaultSet.exchangedImages;
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // three pictures, 0 to 2 pass.
    if (index < 0 || static_cast<std::size_t>(index) >= images.size()) return;
    Engine::Sprite* picture = images[index];
    if (isUI) {
        if (thisUIRender) thisUIRender->sprite = picture;
    } else if (thisRender) {
        thisRender->sprite = picture;
    }
}

void DialogSet::EventChangeHide(bool hide) {
    bool shown = !hide;
    // Switched together with the drawing, so an unseen object cannot be tapped.
    if (thisCollider2D) thisCollider2D->SetEnabled(shown);
    if (thisRender)
        thisRender->drawn = shown;
    else if (thisUIRender)
        thisUIRender->SetEnabled(shown);
    // Outside the choice above, because the attached display follows the object whichever way the
    // object itself is drawn.
    if (attachedRender) attachedRender->drawn = shown;
}

void DialogSet::EventShowNewHint(bool isNew) {
    if (!newHint) return;
    // For a role, isHide is shared and holds the answer of the object that wrote last.
    // UpdateAllEventSetInfor writes it just before this read; a separate call may see another
    // object's answer.
    bool hidden =
        eventData && (eventData->eventSaveData.isHide || eventData->eventSaveData.isTeamHide);
    newHint->SetActive(isNew && !hidden);
}

// ---- navigation ------------------------------------------------------------------------------

void DialogSet::MapIconRepos() {
    if (!isMapBt && !isLeftTrans && !isRightTrans) return;
    auto* box = GetComponent<Engine::BoxCollider2D>();
    // Centres the box on the object, so the fixed position alone decides where taps land.
    if (box) box->offset = {0, 0};
    // With several flags set the first match counts: map button, then left zone, then right zone.
    if (isMapBt) {
        Object()->SetWorldPosition(kMapPos);
        Object()->localScale = kMapScale;
    } else if (isLeftTrans) {
        Object()->SetWorldPosition(kLeftPos);
        if (box) box->size = kLeftBox;
        // The zone loses its picture but keeps its collider, so it is an unseen area to tap.
        if (auto* sprite = GetComponent<Engine::SpriteDisplay>()) sprite->sprite = nullptr;
    } else {
        Object()->SetWorldPosition(kRightPos);
        if (box) box->size = kRightBox;
        if (auto* sprite = GetComponent<Engine::SpriteDisplay>()) sprite->sprite = nullptr;
    }
}

// ---- runner hand-over -------------------------------------------------------------------------

void DialogSet::SendCurrentContentToDialogCtrl(Engine::SceneObject* theClickedEvent) {
    // The event reaches each subscribed DialogSet; only the one standing on the tapped object may
    // answer, or another's section would replace the right one.
    if (theClickedEvent != Object()) return;
    // Sends the section cut at the last refresh; the script is not read again here. Without a
    // dialog runner nothing happens.
    if (System::IDialog* dialog = System::Dialog()) dialog->HandOver(currentEventContent);
}

void DialogSet::GetJuicy() {
    Object()->AddComponent<FreeJuicy>();
    Object()->AddComponent<Utility::InteractSound>();  // its first kind of sound, 正确
}

}  // namespace ViewCtrl
