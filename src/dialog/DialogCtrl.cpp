// The dialog runner.
//
// Sections: reflection - lifecycle and frame step - explore - reading lines -
// dialog lifetime - line presentation and choices - commands.

#include "dialog/DialogCtrl.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "audio/InteractSound.h"
#include "audio/MusicCtrl.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/LineWords.h"
#include "core/MagicTool.h"
#include "core/ScriptSyntax.h"
#include "core/UIParts.h"
#include "dialog/CommandTable.h"
#include "dialog/Commands.h"
#include "dialog/LineFields.h"
#include "dialog/MarkColours.h"
#include "dialog/StoryCommandSupport.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"
#include "engine/UIEventSystem.h"
#include "save/SaveLoad.h"
#include "world/DialogSet.h"
#include "world/FreeJuicy.h"
#include "world/ItemInf.h"
#include "world/ItemViewCtrl.h"
#include "world/TriggerCtrl.h"

namespace ViewCtrl {

using System::GameEvents;
using System::GameManager;
using System::GameStates;

// ---- reflection --------------------------------------------------------------------------

void DialogCtrl::Describe(Engine::TypeBuilder<DialogCtrl>& b) {
    // The run-time fields keep their names, read and set through the state value.
    b.Field("dialogSpecialSign", &DialogCtrl::dialogSpecialSign);
    b.Field("dialogData", &DialogCtrl::dialogData);
    b.Field("allEventData", &DialogCtrl::allEventData);
    b.Field("itemPoolData", &DialogCtrl::itemPoolData);
    b.FieldAt(
        "currentEvent", [](DialogCtrl & r) -> auto& { return r.state_.currentEvent; });
    b.FieldAt(
        "currentMap", [](DialogCtrl & r) -> auto& { return r.state_.currentMap; });
    b.FieldAt(
        "currentTeamData", [](DialogCtrl & r) -> auto& { return r.state_.currentTeamData; });
    b.Field("taskPoolData", &DialogCtrl::taskPoolData);
    b.Field("badgePoolData", &DialogCtrl::badgePoolData);
    b.FieldAt(
        "clickInternalCd", [](DialogCtrl & r) -> auto& { return r.state_.clickInternalCd; });
    b.Field("clickInternalCdMax", &DialogCtrl::clickInternalCdMax);
    b.FieldAt(
        "currentEventContent",
        [](DialogCtrl & r) -> auto& { return r.state_.currentEventContent; });
    b.FieldAt(
        "currentLine", [](DialogCtrl & r) -> auto& { return r.state_.currentLine; });
    b.FieldAt(
        "currentI", [](DialogCtrl & r) -> auto& { return r.state_.currentI; });
    b.FieldAt(
        "isPopOutComplete", [](DialogCtrl & r) -> auto& { return r.state_.isPopOutComplete; });
    b.FieldAt(
        "isWaitingForInput", [](DialogCtrl & r) -> auto& { return r.state_.isWaitingForInput; });
    b.Field("isRolling", &DialogCtrl::isRolling);
    b.FieldAt(
        "isTeamDialog", [](DialogCtrl & r) -> auto& { return r.state_.isTeamDialog; });
    b.Field("newHint", &DialogCtrl::newHint);
    b.Field("HintTransform", &DialogCtrl::HintTransform);
    b.Field("interactHint", &DialogCtrl::interactHint);
    b.Field("clickHint", &DialogCtrl::clickHint);
    b.FieldAt(
        "skipping", [](DialogCtrl & r) -> auto& { return r.state_.skipping; });
    b.Field("isCheckingLastDialog", &DialogCtrl::isCheckingLastDialog);
    b.Field("lastTransport", &DialogCtrl::lastTransport);
    b.FieldAt(
        "isUsingItem", [](DialogCtrl & r) -> auto& { return r.state_.isUsingItem; });
    b.FieldAt(
        "isOpeningPanel", [](DialogCtrl & r) -> auto& { return r.state_.isOpeningPanel; });
    b.FieldAt(
        "needSave", [](DialogCtrl & r) -> auto& { return r.state_.needSave; });
    b.Operation("LoadEnterSceneEvent", &DialogCtrl::LoadEnterSceneEvent);
    b.Operation("GetRayHit2D", &DialogCtrl::GetRayHit2D);
    b.Operation("StartDialog", &DialogCtrl::StartDialog);
    b.Operation("UpdateDialogBoxData", &DialogCtrl::UpdateDialogBoxData);
    b.Operation("ReadLines", &DialogCtrl::ReadLines);
    b.Operation("ReadSigns", &DialogCtrl::ReadSigns);
    b.Operation("NextLine", &DialogCtrl::NextLine);
    b.Operation("JumpLine", &DialogCtrl::JumpLine);
    b.Operation("ToExplore", &DialogCtrl::ToExplore);
    b.Operation("ToMain", &DialogCtrl::ToMain);
    b.Operation("ResetDialogData", &DialogCtrl::ResetDialogData);
    b.Operation("ForcedContinueDialog", &DialogCtrl::ForcedContinueDialog);
    b.Operation("ShowHint", &DialogCtrl::ShowHint);
    b.Operation("ReadSpecialDialogActions", &DialogCtrl::ReadSpecialDialogActions);
    b.Operation("SendToDialogCurrentLine", &DialogCtrl::SendToDialogCurrentLine);
    b.Operation("SendToDialogSelections", &DialogCtrl::SendToDialogSelections);
    b.Operation("MatchNameToThePosture", &DialogCtrl::MatchNameToThePosture);
}

namespace {

GameStates CurrentState() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->gameState : GameStates::Main;
}

// The event object's name for log lines.
std::string EventName(const Engine::ObjectRef& event) {
    return event ? event->name : std::string("(no event)");
}

void ClearInteractSound() {
    if (MusicCtrl* music = MusicCtrl::Instance()) music->ClearInteractSound();
}

// Whether the interface covers `event` at the pointer: the topmost widget there takes the
// press, and the map behind it must not hear it. An event drawn as a widget (isUI) is that
// widget itself, or its parent: it is not covered by itself.
// Whether `event`'s script has section `section`.
bool ScriptHasSection(Engine::SceneObject* event, int section) {
    auto* set = event ? event->GetComponent<DialogSet>() : nullptr;
    return set && HasSection(*set, section);
}

bool InterfaceCovers(const Engine::Scene& scene, const Engine::SceneObject& event) {
    Engine::SceneObject* widget =
        Engine::UIEventSystem::Raycast(scene, Engine::Input::PointerPosition());
    for (const Engine::SceneObject* o = widget; o; o = o->Parent())
        if (o == &event) return false;
    return widget != nullptr;
}

// Whether the pointer is on a control (a widget that takes a press or a click, such as a
// button): a press there is the control's, not a tap that moves the dialog on.
bool OnAControl(const Engine::Scene& scene) {
    using Engine::PointerNotification;
    Engine::SceneObject* widget =
        Engine::UIEventSystem::Raycast(scene, Engine::Input::PointerPosition());
    return widget && (Engine::UIEventSystem::FindHandler(widget, PointerNotification::Click) ||
                      Engine::UIEventSystem::FindHandler(widget, PointerNotification::Press));
}

}  // namespace

// ---- lifecycle and frame step ----------------------------------------------------------------

void DialogCtrl::Awake() {
    SingleTon::Awake();
    if (Instance() == this) System::Installed<System::IDialog>::Install(this);
}

void DialogCtrl::OnDestroy() {
    System::Installed<System::IDialog>::Uninstall(this);
}

void DialogCtrl::OnEnable() {
    // A duplicate is destroyed at the end of this frame; it must not play anything meanwhile.
    if (Instance() != this) return;
    GameEvents::enterScene.Subscribe(this, &DialogCtrl::LoadEnterSceneEvent);
    subscribed_ = true;
    LoadEnterSceneEvent();
}

void DialogCtrl::OnDisable() {
    if (!subscribed_) return;
    GameEvents::enterScene.Unsubscribe(this, &DialogCtrl::LoadEnterSceneEvent);
    subscribed_ = false;
}

void DialogCtrl::Update() {
    if (Instance() != this || !dialogData) return;
    state_.clickInternalCd -= Engine::Clock::deltaTime;
    // The state is taken once: the tap that starts a dialog is not also read as a tap on
    // its first line in the same frame.
    const GameStates state = CurrentState();
    // A press in the frame the state changed belongs to what changed it (a quick tap on
    // the menu's 继续 over the ward), not to the map behind it.
    pressIsTheMaps_ = state == state_.stateSeen;
    if (UIParts* parts = UIParts::Instance())
        state_.isOpeningPanel =
            parts->IsPartActiveSelf("TaskView") || parts->IsPartActiveSelf("BadgeUI");
    if (state == GameStates::Explore) {
        RefreshUsingItem();
        if (state_.clickInternalCd <= 0) GetRayHit2D();
        if (state_.currentEvent && state_.clickInternalCd <= 0 && Engine::Input::PointerDown() &&
            pressIsTheMaps_) {
            if (auto* juicy = state_.currentEvent->GetComponent<FreeJuicy>()) juicy->JuicyFul();
            if (state_.currentEvent->GetComponent<DialogSet>()) {
                UpdateDialogBoxData();
                StartDialog();
            }
        } else if (!state_.currentEvent) {
            ResetDialogData();
        }
    } else if (state == GameStates::Dialog) {
        ReadLines();
    }
    state_.stateSeen = CurrentState();
}

// ---- explore ----------------------------------------------------------------------------------

void DialogCtrl::RefreshUsingItem() {
    // Asked in this frame, so a tap that has left the bar is not read with the answer of
    // the frame before, when the pointer was still on it. A hidden bar is under nothing.
    ItemViewCtrl* view = ItemViewCtrl::Instance();
    ItemInf* slot = view ? view->currentSlot.Get() : nullptr;
    if (slot) state_.isUsingItem = slot->IsActiveAndEnabled() && slot->CheckUsingItem();
}

void DialogCtrl::GetRayHit2D() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    Engine::Vec3 point = camera->CanvasToWorld(Engine::Input::PointerPosition());
    Engine::BoxCollider2D* hit =
        Engine::Physics2D::RaycastPoint(GetScene(), point.xy(), "InteractEvent");
    if (!hit || state_.isUsingItem || state_.isOpeningPanel ||
        InterfaceCovers(GetScene(), *hit->Object())) {
        state_.currentEvent = nullptr;
        ClearInteractSound();
        return;
    }
    state_.currentEvent = hit->Object();
    GameEvents::findTheEvent.Raise(state_.currentEvent.Get());
    if (!state_.currentEvent) return;  // a handler removed the object
    auto* sound = state_.currentEvent->GetComponent<Utility::InteractSound>();
    if (sound && Engine::Input::PointerDown() && pressIsTheMaps_)
        if (MusicCtrl* music = MusicCtrl::Instance()) music->PlayInteractSound(sound->soundType);
}

void DialogCtrl::StartDialog() {
    GameEvents::gameChangeState.Raise(GameStates::Dialog);
    if (state_.currentEvent)
        if (auto* set = state_.currentEvent->GetComponent<DialogSet>(); set && set->eventData)
            set->eventData->eventSaveData.isNew = false;
    GameEvents::updateEvents.Raise();
}

void DialogCtrl::UpdateDialogBoxData() {
    BB_GUARD(dialogData, "DialogCtrl needs its dialogData record (set it in the scene)");
    auto& lines = dialogData->dialogBoxData.dialogCurrentLines;
    for (std::string& line : ScriptSyntax::LoadSectionLines(state_.currentEventContent))
        lines.push_back(std::move(line));
}

// ---- reading lines ----------------------------------------------------------------------------

void DialogCtrl::ReadLines() {
    BB_GUARD(dialogData, "DialogCtrl needs its dialogData record (set it in the scene)");
    const auto& lines = dialogData->dialogBoxData.dialogCurrentLines;
    if (state_.currentI < 0 || static_cast<std::size_t>(state_.currentI) >= lines.size()) {
        if (state_.currentI < 0)
            Engine::Log::Write("DialogCtrl: line " + std::to_string(state_.currentI) +
                               " does not exist; the dialog ends");
        ToExplore();
        return;
    }
    // The line is tracked by its index, so a line equal to the one before it is read too.
    if (state_.readIndex != state_.currentI) {
        state_.readIndex = state_.currentI;
        state_.currentLine = lines[state_.currentI];
        NoteSilentLine();
        ReadSigns();
        // A line that ended the dialog, reloaded the lines or moved on by itself is done
        // with this frame: a tap now would pass over the line after it unread (in skip
        // mode an item, a badge or a trigger would be lost), or count in Explore.
        if (RanIntoACycle()) return;
        if (CurrentState() != GameStates::Dialog || state_.readIndex != state_.currentI) return;
    }
    const bool ready = IsReadyToNext();
    const bool tap = ClickOnDialogArea();
    if (!tap) return;
    ForgetSilentLines();
    state_.clickInternalCd = clickInternalCdMax;
    if (ready)
        NextLine(false);
    else
        GameEvents::forceClickDialog.Raise();
}

void DialogCtrl::ReadSigns() {
    switch (ScriptSyntax::ClassifyLine(state_.currentLine, dialogSpecialSign)) {
        case LineClass::Command:
            ReadSpecialDialogActions();
            return;
        case LineClass::Choice:
            SendToDialogSelections();
            return;
        case LineClass::Comment: {
            GameManager* manager = GameManager::Instance();
            if (manager && manager->showComment)
                SendToDialogCurrentLine();
            else
                JumpLine();
            return;
        }
        case LineClass::Text:
            SendToDialogCurrentLine();
            return;
    }
}

void DialogCtrl::NextLine(bool needInvoke) {
    if (needInvoke) {
        GameEvents::updateDialogBox.Raise();
        Engine::Log::Write("NextLine");
    }
    ++state_.currentI;
}

void DialogCtrl::JumpLine() {
    ++state_.currentI;
}

bool DialogCtrl::IsReadyToNext() const {
    return state_.isPopOutComplete && !state_.isWaitingForInput;
}

bool DialogCtrl::ClickOnDialogArea() const {
    if (state_.clickInternalCd > 0) return false;
    if (state_.skipping) return true;
    return Engine::Input::PointerDown() && !OnAControl(GetScene());
}

// ---- dialog lifetime ---------------------------------------------------------------------------

void DialogCtrl::ToExplore() {
    ResetDialogData();
    if (state_.needSave) {
        // The to-do text changed in this dialog: slot 0 keeps events, backpack, to-do
        // text, triggers and badges. Without a SaveLoad the request stays set rather than
        // claim a save that did not happen.
        if (Utility::SaveLoad* save = Utility::SaveLoad::Instance()) {
            save->SaveData(0);
            state_.needSave = false;
        } else {
            Engine::Log::Write("DialogCtrl.ToExplore: there is no SaveLoad; slot 0 is not saved");
        }
    }
    GameEvents::gameChangeState.Raise(GameStates::Explore);
}

void DialogCtrl::ToMain() {
    ResetDialogData();
    CloseTheStory();
    GameEvents::gameChangeState.Raise(GameStates::Main);
}

namespace {
// What the story opens over the map and the dialog; the state change to Main hides the
// exploring and dialog screens themselves.
constexpr const char* kStoryParts[] = {"DialogSelectionBox",
                                       "DialogItemBox",
                                       "DialogAchievementBox",
                                       "DialogBadgeBox",
                                       "DialogNameInputBox",
                                       "DialogSexInputBox",
                                       "DialogRoleDataBox",
                                       "DialogIllustration",
                                       "ItemUI",
                                       "TaskView",
                                       "BadgeUI"};
}  // namespace

void DialogCtrl::CloseTheStory() {
    UIParts* parts = UIParts::Instance();
    if (parts)
        for (const char* name : kStoryParts)
            if (Engine::SceneObject* part = parts->GetUIParts(name)) part->SetActive(false);
    // The present controls belong to the backpack bar; they are shown only while asked.
    if (ItemViewCtrl* backpack = ItemViewCtrl::Instance())
        if (backpack->presentButtons) backpack->presentButtons->SetActive(false);
    // A story mini-game goes with its story. Hidden first, so that nothing of it runs in
    // the rest of this frame, before it is removed at the frame's end.
    if (Engine::SceneObject* games = parts ? parts->GetUIParts("MiniGameUI") : nullptr)
        for (const auto& game : games->Children()) {
            game->SetActive(false);
            GetScene().Destroy(game.get());
        }
    // Nothing holds the runner any more, and the dialog's wish to save goes with it: the
    // save files stay as they were, for a continue to come back to.
    LetGoOfTheHold();
    state_.needSave = false;
    state_.currentEvent = nullptr;
}

void DialogCtrl::ResetDialogData() {
    ForgetSilentLines();
    state_.currentI = 0;
    state_.skipping = false;
    ForgetReadLine();
    if (dialogData) {
        Model::DialogBoxData& box = dialogData->dialogBoxData;
        box.dialogPosture = nullptr;
        box.dialogCurrentLines.clear();
        box.dialogSentence.clear();
        box.talkRoleName.clear();
        dialogData->dialogItemData.itemIcon = nullptr;
        dialogData->dialogItemData.itemName.clear();
        dialogData->dialogSelectionData.dialogSelections.clear();
    }
    ClearInteractSound();
}

void DialogCtrl::ForcedContinueDialog() {
    BB_GUARD(dialogData, "DialogCtrl needs its dialogData record (set it in the scene)");
    state_.currentI = 0;
    dialogData->dialogBoxData.dialogCurrentLines.clear();
    ForgetReadLine();
    UpdateDialogBoxData();
}

void DialogCtrl::LoadEnterSceneEvent() {
    if (CurrentState() == GameStates::Main) return;
    BB_GUARD(dialogData, "DialogCtrl needs its dialogData record (set it in the scene)");
    BB_GUARD(state_.currentMap, "DialogCtrl has no currentMap: no entry event can be looked up");
    const std::string entryName =
        Utility::MagicTool::CleanAndChooseLinePart(state_.currentMap->name, 0, U'_') + "_e00";
    Engine::SceneObject* entry = nullptr;
    for (const auto& child : state_.currentMap->Children())
        if (child->name == entryName) {
            entry = child.get();
            break;
        }
    Engine::Log::Write(entryName + ": " + (entry ? entry->Path() : std::string("none")));
    if (!entry) return;
    auto* set = entry->GetComponent<DialogSet>();
    if (!set || !set->eventData || !set->eventData->eventSaveData.isAuto) return;

    dialogData->dialogBoxData.dialogCurrentLines.clear();
    ForgetReadLine();
    state_.currentEvent = entry;
    set->PreLoadCurrentContent();
    state_.currentI = 0;
    GameEvents::findTheEvent.Raise(entry);
    // Only active event objects hear the broadcast; an entry object that is not active
    // hands its section over directly, so the runner never plays a stale section.
    if (!set->IsActiveAndEnabled()) set->SendCurrentContentToDialogCtrl(entry);
    UpdateDialogBoxData();
    StartDialog();
    Engine::Log::Write("enterseneevent");
}

void DialogCtrl::ShowHint() {
    if (!state_.currentEvent || !interactHint) return;
    auto* sprite = state_.currentEvent->GetComponent<Engine::SpriteDisplay>();
    if (!sprite || sprite->sprite) return;
    Engine::SceneObject* mark = GetScene().Instantiate(*interactHint, HintTransform.Get());
    Engine::Vec2 pointer = Engine::Input::PointerPosition();
    mark->SetWorldPosition({pointer.x, pointer.y, 0});
}

// ---- line presentation and choices --------------------------------------------------------------

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != std::string::npos;
         start = at + from.size())
        out.append(text, start, at - start).append(to);
    out.append(text, start, std::string::npos);
    text = std::move(out);
}
}  // namespace

void DialogCtrl::SendToDialogCurrentLine() {
    BB_GUARD(dialogData, "DialogCtrl needs its dialogData record (set it in the scene)");
    using Utility::MagicTool;
    // Every coloured character in its own tag pair, so the typewriter reveals colour
    // words one character at a time. Red marks first, then cyan.
    const Utility::SaveLoad* save = Utility::SaveLoad::Instance();
    const std::string line =
        System::FillInName(state_.currentLine, save ? save->playerProfile.name : std::string());
    std::string s = MagicTool::RepeatForRich(MagicTool::RepeatForRich(line, "【】"), "[]");
    ReplaceAll(s, "[", std::string("<color=") + kBlueMarkColour + ">");
    ReplaceAll(s, "]", "</color>");
    ReplaceAll(s, "【", std::string("<color=") + kRedMarkColour + ">");
    ReplaceAll(s, "】", "</color>");
    dialogData->dialogBoxData.dialogSentence = std::move(s);
    ForgetSilentLines();
    if (UIParts* parts = UIParts::Instance()) parts->SetUIPartsActive("DialogUI", true);
    GameEvents::updateDialogBox.Raise();
}

void DialogCtrl::SendToDialogSelections() {
    BB_GUARD(dialogData, "DialogCtrl needs its dialogData record (set it in the scene)");
    auto& selections = dialogData->dialogSelectionData.dialogSelections;
    auto& jumps = dialogData->dialogSelectionData.dialogJumpIndex;
    selections.clear();
    jumps.clear();
    TriggerCtrl* triggers = TriggerCtrl::Instance();
    for (const std::string& line : dialogData->dialogBoxData.dialogCurrentLines) {
        try {
            LineFields fields(line);
            std::string text = fields.Text(1);
            int jump = fields.Section(3);
            // Offered, it would be saved with the event and replay the section it left.
            if (!ScriptHasSection(state_.currentEvent.Get(), jump))
                throw BadLine("the script has no section " + std::to_string(jump));
            if (ScriptSyntax::IsConditionalChoice(line)) {
                std::string trigger = fields.Text(5);
                int step = fields.Number(6);
                if (!triggers || !triggers->GetTrigger(trigger, step)) {
                    Engine::Log::Write("have");
                    continue;
                }
            }
            selections.push_back(
                System::FillInName(text, Utility::SaveLoad::Instance()
                                             ? Utility::SaveLoad::Instance()->playerProfile.name
                                             : std::string()));
            jumps.push_back(jump);
        } catch (const BadLine& e) {
            Engine::Log::Write(EventName(state_.currentEvent) + ": choice line left out (" +
                               e.what() + "): " + line);
        }
    }
    if (selections.empty()) {
        // Holding on a choice without options would leave the child with nothing to press.
        Engine::Log::Write(EventName(state_.currentEvent) +
                           ": no option of this choice can be offered;"
                           " the dialog ends");
        ToExplore();
        return;
    }
    Hold("the choice");
    if (UIParts* parts = UIParts::Instance()) parts->SetUIPartsActive("DialogSelectionBox", true);
    GameEvents::updateDialogSelection.Raise();
}

void DialogCtrl::MatchNameToThePosture() {
    BB_GUARD(dialogData, "DialogCtrl needs its dialogData record (set it in the scene)");
    Model::DialogBoxData& box = dialogData->dialogBoxData;
    box.dialogPosture = nullptr;
    if (!allEventData) return;
    for (Engine::Sprite* posture : allEventData->allPostures)
        if (posture && posture->name.find(box.talkRoleName) != std::string::npos) {
            box.dialogPosture = posture;
            return;
        }
}

// ---- commands
// -------------------------------------------------------------------------------------

void DialogCtrl::ReadSpecialDialogActions() {
    BB_GUARD(dialogData, "DialogCtrl needs its dialogData record (set it in the scene)");
    std::optional<CommandWord> command =
        ScriptSyntax::RecognizeCommand(state_.currentLine, dialogSpecialSign);
    if (!command) return;  // not a command word: the line stays
    CommandHandler handler = HandlerOf(*command);
    if (!handler) return;  // a command without effect yet: the line stays
    try {
        handler(*this, LineFields(state_.currentLine));
    } catch (const BadLine& e) {
        Engine::Log::Write(EventName(state_.currentEvent) + ": command line passed over (" +
                           e.what() + "): " + state_.currentLine);
        JumpLine();
    }
}

// ---- lines that show nothing ----------------------------------------------------------------

void DialogCtrl::NoteSilentLine() {
    ++silentLines_;
    // The sections that take turns, each kept once, in the order they came: named only
    // if they turn out to go round in a circle.
    auto* set = state_.currentEvent ? state_.currentEvent->GetComponent<DialogSet>() : nullptr;
    const SilentPlace place{state_.currentEvent,
                            set && set->eventData ? set->eventData->eventSaveData.eventIndex : -1};
    if (silentPlaces_.size() < kPlacesNamed &&
        std::find(silentPlaces_.begin(), silentPlaces_.end(), place) == silentPlaces_.end())
        silentPlaces_.push_back(place);
}

void DialogCtrl::ForgetSilentLines() {
    silentLines_ = 0;
    silentPlaces_.clear();
}

bool DialogCtrl::RanIntoACycle() {
    if (silentLines_ <= kMostSilentLines) return false;
    std::string named;
    for (const SilentPlace& place : silentPlaces_)
        named += (named.empty() ? "" : ", ") + EventName(place.event) +
                 (place.section >= 0 ? " section " + std::to_string(place.section) : "");
    Engine::Log::Write(
        "DialogCtrl: " + std::to_string(silentLines_) +
        " lines in a row showed nothing and waited for nothing (" + named +
        "): these sections go round in a circle; the dialog ends at: " + state_.currentLine);
    ForgetSilentLines();
    ToExplore();
    return true;
}

// ---- System::IDialog ----------------------------------------------------------------------

System::DialogHold DialogCtrl::Hold(std::string_view) {
    state_.isWaitingForInput = true;
    state_.holdId = ++holdsMade_;
    ForgetSilentLines();
    return {state_.holdId};
}

System::DialogHold DialogCtrl::CurrentHold() const {
    return state_.isWaitingForInput ? System::DialogHold{state_.holdId} : System::DialogHold{};
}

bool DialogCtrl::HoldIsCurrent(System::DialogHold hold, std::string_view holder,
                               std::string_view what) const {
    const System::DialogHold now = CurrentHold();
    if (hold == now) return true;
    std::string held = now ? "hold " + std::to_string(now.id) : std::string("nothing");
    Engine::Log::Write(std::string(holder) + ": " + std::string(what) + " with hold " +
                       std::to_string(hold.id) + ", but the dialog holds " + held + " (" +
                       EventName(state_.currentEvent) + ", line " +
                       std::to_string(state_.currentI) + "); the dialog is left as it is");
    return false;
}

bool DialogCtrl::Release(System::DialogHold hold, std::string_view holder) {
    if (!hold) {
        Engine::Log::Write(std::string(holder) +
                           ": let go of no hold; the dialog is left as it is");
        return false;
    }
    if (!HoldIsCurrent(hold, holder, "let go")) return false;
    LetGoOfTheHold();
    JumpLine();
    return true;
}

bool DialogCtrl::ContinueAt(System::DialogHold hold, Engine::SceneObject* event, int section,
                            std::string_view holder, System::DialogRestart restart) {
    if (!HoldIsCurrent(hold, holder, "went on in section " + std::to_string(section))) return false;
    if (!ScriptHasSection(event, section)) {
        Engine::Log::Write(std::string(holder) + ": " +
                           (event ? event->name : std::string("(no event)")) + " has no section " +
                           std::to_string(section) +
                           " to go on in; the dialog goes on after its line");
        if (hold) Release(hold, holder);
        return false;
    }
    state_.currentEvent = event;
    System::Commands().ForceChangeEventIndexCommand(event, section);
    if (restart == System::DialogRestart::Reshown) {
        System::Commands().ForceContinueDialogCommand();
    } else {
        ForcedContinueDialog();
        LetGoOfTheHold();
    }
    return true;
}

void DialogCtrl::Reset() {
    ResetDialogData();
    DialogRunState fresh;
    fresh.currentMap = state_.currentMap;  // the map shown stays shown
    state_ = std::move(fresh);
    ForgetSilentLines();
}

}  // namespace ViewCtrl
