/*
 * Plays the game through its pointer, making one move at a time and reading the result off the
 * scene. Actions lists the moves open while exploring. Play makes one of them and then repeats
 * Step, which answers whatever the game shows, until the game is back to exploring, ends, gets
 * stuck, runs past the frame bound or throws. Questions that branch are answered by position from
 * a given list, then with the first option, and are recorded with the number offered, so a caller
 * can ask for another branch. `Run` holds one play's state, which Step changes between steps and
 * Note after frames.
 */
#include "app/WalkChild.h"

#include <algorithm>
#include <exception>

#include "app/WalkSession.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/BoxCollider2D.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "minigames/MiniGameBase.h"
#include "ui/EndClickShow.h"
#include "ui/ScreenCover.h"
#include "world/DialogSet.h"
#include "world/ItemViewCtrl.h"
#include "world/MapViewCtrl.h"

// Sections: moves - one play - reading the screen - answering.

namespace App {

namespace {

using System::GameStates;

constexpr Engine::Vec2 kFloor{960, 60};  // nothing to tap there on any map, nor in a dialog
constexpr int kSettle = 20;              // frames before a tap: past the runner's 0.3 s cool-down
constexpr int kDragMoves = 10;           // pointer moves from the backpack slot to the event
constexpr std::size_t kTailLines = 12;

// Lines the runner writes when a script is broken: the walk reports them with their route.
constexpr const char* kFaultMarks[] = {
    "go round in a circle",             // two sections that continue in each other
    "to go on in;",                     // a jump, choice or game to a section the script lacks
    "does not exist; the dialog ends",  // a line index outside the section
    "command line passed over",         // a command the runner cannot read
    "choice line left out",             // a choice line it cannot read
};

// Null when there is no runner, so callers test it before use.
ViewCtrl::DialogCtrl* Runner() {
    return ViewCtrl::DialogCtrl::Instance();
}

// A search backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// The canvas is 1920 by 1080, with the far edges left out: x 1919 is on it, x 1920 is not.
bool OnCanvas(Engine::Vec2 p) {
    return p.x >= 0 && p.x < 1920 && p.y >= 0 && p.y < 1080;
}

// The first active map in the list, or null when none is shown.
Engine::SceneObject* ShownMap() {
    ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance();
    if (!maps) return nullptr;
    for (const Engine::ObjectRef& map : maps->maps)
        if (map && map->activeInHierarchy()) return map.Get();
    return nullptr;
}

// Falls back to the object's name, so a button without text still gets a label.
std::string TextOf(Engine::SceneObject& o) {
    auto* text = o.GetComponentInChildren<Engine::Text>();
    return text ? text->text : o.name;
}

}  // namespace

std::string WalkAction::Label() const {
    switch (kind) {
        case Kind::NewGame:
            return "start a new game";
        case Kind::Tap:
            return "tap " + event;
        case Kind::WholeMap:
            return "open the whole map";
        case Kind::Drag:
            return "drag " + item + " onto " + event;
    }
    return "";
}

WalkChild::WalkChild(WalkSession& game, const WalkScripts& scripts, MiniGamePlayer miniGames,
                     long frameBound, std::vector<std::uint32_t> drawSeeds)
    : game_(game),
      scripts_(scripts),
      miniGames_(std::move(miniGames)),
      frameBound_(frameBound),
      drawSeeds_(std::move(drawSeeds)) {}

// ---- moves ------------------------------------------------------------------------------

std::vector<WalkAction> WalkChild::Actions() {
    // With three events, two held items and the map button shown, this gives 3 taps, 1 whole map
    // and 6 drags, in that order. Outside exploring the list is empty.
    std::vector<WalkAction> actions;
    if (game_.State() != GameStates::Explore) return actions;
    const int layer = game_.Scene().LayerIndex("InteractEvent");
    std::vector<std::string> events;
    if (Engine::SceneObject* map = ShownMap())
        for (const auto& e : map->Children()) {
            // An event must be a direct child of the map, active, on the interaction layer, with a
            // working collider and a DialogSet, and its point must be on the canvas, or a tap
            // could not reach it.
            auto* collider = e->GetComponent<Engine::BoxCollider2D>();
            if (e->activeInHierarchy() && e->layer == layer && collider &&
                collider->IsActiveAndEnabled() && e->GetComponent<ViewCtrl::DialogSet>() &&
                OnCanvas(WalkSession::OnScreen(*e)))
                events.push_back(e->name);
        }
    // Events are kept by name, not by pointer; Begin finds the object again on the map shown when
    // the move is made.
    for (const std::string& e : events) actions.push_back({WalkAction::Kind::Tap, e, "", 0});
    ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance();
    if (maps && maps->goToMap && maps->goToMap->activeInHierarchy())
        actions.push_back({WalkAction::Kind::WholeMap, "", "", 0});
    ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance();
    if (backpack && backpack->itemUI && backpack->itemUI->activeInHierarchy() &&
        backpack->allItemDatas && backpack->currentSlot) {
        const auto& held = backpack->allItemDatas->itemHasPool;
        // Each held item is paired with each event. The item's index in the pool is what Select
        // goes by later; its name serves the label.
        for (std::size_t i = 0; i < held.size(); ++i)
            for (const std::string& e : events)
                actions.push_back({WalkAction::Kind::Drag, e, held[i]->itemDefaultSet.itemName,
                                   static_cast<int>(i)});
    }
    return actions;
}

// ---- one play ---------------------------------------------------------------------------

struct WalkChild::Run {
    // Keeps a reference to the answers, so the list must outlive the Run.
    explicit Run(const std::vector<WalkAnswer>& a) : answers(a) {}
    WalkPlay play;
    const std::vector<WalkAnswer>& answers;
    long start = 0;
    // How often Step has found the main menu in this play.
    int menus = 0;
    // Once set, reaching the main menu counts as the story's end and not as being sent home.
    bool ending = false;
    // Only compared, never followed, so it may outlast the object.
    const Engine::SceneObject* lastEvent = nullptr;
    std::string lastContent;
};

WalkPlay WalkChild::Play(const WalkAction& action, const std::vector<WalkAnswer>& answers) {
    Run run(answers);
    run.start = game_.Frames();
    // Throws away what was recorded before, so the Take at the end returns this play's steps
    // alone.
    game_.Take();
    // A draw answered with a seed: the play goes as before up to the step the game began in.
    for (const WalkAnswer& a : answers)
        if (a.drawStep >= 0 && a.chosen > 0 && a.chosen <= static_cast<int>(drawSeeds_.size()))
            game_.SeedBefore(a.drawStep, drawSeeds_[a.chosen - 1]);
    // Watches the log for fault marks and keeps the last lines. It holds `run` by reference, so it
    // must be removed before `run` goes out of scope; so must the frame hook set below.
    int sink = Engine::Log::AddSink([&run](std::string_view line) {
        for (const char* mark : kFaultMarks)
            if (line.find(mark) != std::string_view::npos) run.play.faults.emplace_back(line);
        run.play.tail.emplace_back(line);
        // Drops the oldest line at the thirteenth, which leaves the twelve latest.
        if (run.play.tail.size() > kTailLines) run.play.tail.erase(run.play.tail.begin());
    });
    game_.afterFrame = [this, &run] { Note(run); };
    try {
        // Inside the try, so an exception from the first move is reported like one from a later
        // step.
        Begin(run, action);
        while (Step(run)) {
        }
    } catch (const std::exception& e) {
        run.play.end = WalkPlay::End::Threw;
        run.play.why = std::string("a frame threw: ") + e.what();
    }
    game_.afterFrame = nullptr;
    Engine::Log::RemoveSink(sink);
    run.play.steps = game_.Take();
    run.play.frames = game_.Frames() - run.start;
    // A member of a local is not moved by a plain return; without std::move the whole play would
    // be copied.
    return std::move(run.play);
}

// 新游戏 with a saved game asks first: the grown-up beside the child says 重新开始.
void WalkChild::AnswerTheNewGameQuestion() {
    // Does nothing unless the question is shown, so it can follow a tap on either menu button.
    static constexpr const char* kQuestion = "Canvas/MainUI/问新游戏";
    if (!game_.Shown(kQuestion)) return;
    if (Engine::SceneObject* yes = game_.Scene().Find(std::string(kQuestion) + "/Panel/重新开始"))
        game_.Tap(WalkSession::OnScreen(*yes));
}

// A target that is not found is passed over without a report; the play then goes on to Step with
// no tap made.
void WalkChild::Begin(Run& run, const WalkAction& action) {
    (void)run;
    auto find = [&](const std::string& name) -> Engine::SceneObject* {
        Engine::SceneObject* map = ShownMap();
        return map ? map->Find(name) : nullptr;
    };
    switch (action.kind) {
        case WalkAction::Kind::NewGame:
            game_.Wait(kSettle);
            if (Engine::SceneObject* start = game_.Scene().Find("Canvas/MainUI/Buttons/新游戏"))
                game_.Tap(WalkSession::OnScreen(*start));
            AnswerTheNewGameQuestion();
            return;
        // A move starts where the last one settled, past the runner's cool-down, so it
        // taps at once; the pointer leaves the backpack bar a frame before (the runner
        // hears where it is a frame late).
        case WalkAction::Kind::Tap:
            game_.Move(kFloor);
            if (Engine::SceneObject* e = find(action.event)) game_.Tap(WalkSession::OnScreen(*e));
            return;
        case WalkAction::Kind::WholeMap:
            game_.Move(kFloor);
            if (ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance();
                maps && maps->goToMap)
                game_.Tap(WalkSession::OnScreen(*maps->goToMap));
            return;
        case WalkAction::Kind::Drag: {
            game_.Move(kFloor);
            // Pages the backpack first, because the drag takes whatever item the slot shows.
            Select(action.itemIndex);
            ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance();
            // Looked up after Select, which runs frames of its own, so the pointer is fresh.
            Engine::SceneObject* e = find(action.event);
            if (!backpack || !backpack->currentSlot || !e) return;
            const Engine::Vec2 from = WalkSession::OnScreen(*backpack->currentSlot->Object());
            const Engine::Vec2 to = WalkSession::OnScreen(*e);
            game_.Move(from);
            // Lets the runner hear that the pointer is over the slot before the press.
            game_.Wait(2);
            game_.Press(from);
            // Goes in ten equal parts and ends on the event itself: from x 100 to x 600 the moves
            // are at 150, 200 and so on to 600, where the release follows.
            for (int i = 1; i <= kDragMoves; ++i)
                game_.Move(from + (to - from) * (static_cast<float>(i) / kDragMoves));
            game_.Release();
            return;
        }
    }
}

// Does one thing and returns true while the play is to go on. The order of the tests matters:
// games, boxes and the present buttons come before the dialog state, which would otherwise tap the
// floor or wait while they need an answer.
bool WalkChild::Step(Run& run) {
    // Tested only between steps, so a play can pass the bound by the length of its last step.
    if (game_.Frames() - run.start > frameBound_) {
        run.play.end = WalkPlay::End::Froze;
        ViewCtrl::DialogCtrl* r = Runner();
        run.play.why = "the game did not come back to exploring within " +
                       std::to_string(frameBound_) + " frames" +
                       (r ? " (line " + std::to_string(r->State().currentI) + " \"" +
                                r->State().currentLine + "\")"
                          : std::string());
        return false;
    }
    const GameStates state = game_.State();
    if (state == GameStates::Main) {
        if (run.ending) {
            run.play.end = WalkPlay::End::Ending;
            return false;
        }
        // Sent home by the story: a child goes on where the game was saved.
        if (++run.menus > 2) {
            // The first two visits to the menu go on from there; the third ends the play, so a
            // story that loops through the menu cannot run on.
            run.play.end = WalkPlay::End::Stuck;
            run.play.why = "the story keeps going back to the main menu";
            return false;
        }
        game_.Wait(kSettle);
        // Prefers going on from the save; without that button it starts a new game.
        const char* button = game_.Shown("Canvas/MainUI/Buttons/继续")
                                 ? "Canvas/MainUI/Buttons/继续"
                                 : "Canvas/MainUI/Buttons/新游戏";
        if (Engine::SceneObject* b = game_.Scene().Find(button))
            game_.Tap(WalkSession::OnScreen(*b));
        AnswerTheNewGameQuestion();
        return true;
    }
    if (std::vector<Engine::SceneObject*> games = MiniGames(); !games.empty()) {
        Engine::SceneObject& played = *games.front();
        // Copied now, since the game object may be gone when the player returns.
        const std::string name = played.name;
        AskTheDraw(run, played);
        // A game that holds the story's ending screen ends the story with its last press.
        const bool holdsTheEnding = played.GetComponentInChildren<EndClickShow>(true) != nullptr;
        if (!miniGames_ || !miniGames_(game_, played)) {
            run.play.end = WalkPlay::End::Stuck;
            run.play.why = "no player wins the mini-game " + name;
            return false;
        }
        // The play is not ended here: the next Step finds the main menu with `ending` set and
        // closes it.
        if (holdsTheEnding && game_.State() == GameStates::Main) run.ending = true;
        return true;
    }
    if (std::vector<Engine::SceneObject*> boxes = Boxes(); !boxes.empty()) {
        // With several boxes open, the last among the canvas's children is answered first.
        Answer(run, *boxes.back());
        return true;
    }
    ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance();
    if (backpack && backpack->presentButtons && backpack->presentButtons->activeInHierarchy()) {
        Present(run);
        return true;
    }
    if (state == GameStates::Dialog) {
        ViewCtrl::DialogCtrl* r = Runner();
        // A tap goes out only when the runner takes one; while it waits for input or cools down,
        // one frame passes and the state is read again.
        if (r && !r->State().isWaitingForInput && r->State().clickInternalCd <= 0)
            game_.Tap(kFloor);
        else
            game_.Wait(1);
        return true;
    }
    if (state == GameStates::Explore) {
        // Back to exploring with nothing open: the play is over, and `end` is left as it was when
        // the play began.
        if (Settled()) return false;
        game_.Wait(1);
        return true;
    }
    // Reached in any state other than the main menu, dialog or exploring, when no game, box or
    // present button is shown.
    run.play.end = WalkPlay::End::Stuck;
    run.play.why = "the game is in state " + std::to_string(static_cast<int>(state)) +
                   ", which the story never leaves to";
    return false;
}

// Watches every frame: which section of which event the dialog plays, and the ending.
void WalkChild::Note(Run& run) {
    if (game_.State() != GameStates::Dialog) return;
    ViewCtrl::DialogCtrl* r = Runner();
    if (!r) return;
    const ViewCtrl::DialogRunState& s = r->State();
    // Tested before the check for a change below, because the ending line can come within a
    // section already noted.
    if (StartsWith(s.currentLine, ">" + r->dialogSpecialSign.toEnd)) run.ending = true;
    const Engine::SceneObject* e = s.currentEvent.Get();
    // Goes on only when the event or its content has changed, so the script is not searched on
    // each frame.
    if (!e || (e == run.lastEvent && s.currentEventContent == run.lastContent)) return;
    // Stored before the lookup, so a section that cannot be found is not looked for again on the
    // next frame.
    run.lastEvent = e;
    run.lastContent = s.currentEventContent;
    auto* set = e->GetComponent<ViewCtrl::DialogSet>();
    if (!set || !set->eventData) return;
    const int section = scripts_.SectionOf(
        *set->eventData, set->eventData->eventSaveData.eventIndex, s.currentEventContent);
    // A negative section means no match and is not recorded.
    if (section >= 0) run.play.sections.insert({set->eventData->name, section});
}

// ---- reading the screen -----------------------------------------------------------------

// Exploring with nothing open, and the runner's cool-down over: the next tap counts.
bool WalkChild::Settled() const {
    // Any single thing still open or moving makes this false, and Step then waits a frame and asks
    // again. A mini-game that has ended but is still active counts here, though MiniGames leaves
    // it out, so the play does not stop before it is cleared away.
    if (game_.State() != GameStates::Explore || !Boxes().empty()) return false;
    if (Engine::SceneObject* games = game_.Scene().Find("Canvas/MiniGameUI"))
        for (const auto& g : games->Children())
            if (g->activeInHierarchy() && !g->IsDestroying()) return false;
    ViewCtrl::DialogCtrl* r = Runner();
    if (r && (r->State().isWaitingForInput || r->State().clickInternalCd > 0)) return false;
    if (game_.Shown("Canvas/DialogUI")) return false;
    ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance();
    if (backpack && backpack->IsPresenting()) return false;
    // A cover that is still partly drawn holds the play back.
    if (Engine::SceneObject* cover = game_.Scene().Find("Canvas/ScreenCover"))
        if (auto* c = cover->GetComponent<ViewCtrl::ScreenCover>(); c && c->Coverage() > 0)
            return false;
    return true;
}

// The boxes that hold the story until answered ("Canvas/Dialog...Box"), those shown.
std::vector<Engine::SceneObject*> WalkChild::Boxes() const {
    std::vector<Engine::SceneObject*> open;
    Engine::SceneObject* canvas = game_.Scene().Find("Canvas");
    if (!canvas) return open;
    for (const auto& part : canvas->Children()) {
        const std::string& n = part->name;
        // "Dialog" and "Box" make 9 letters, so a name needs something between them:
        // "DialogSelectionBox" passes, "DialogBox" does not. The length test also keeps the substr
        // in range.
        bool box = StartsWith(n, "Dialog") && n.size() > 9 && n.substr(n.size() - 3) == "Box";
        if (box && part->activeInHierarchy()) open.push_back(part.get());
    }
    return open;
}

// The games being played: copies under "Canvas/MiniGameUI" that have not ended.
std::vector<Engine::SceneObject*> WalkChild::MiniGames() const {
    std::vector<Engine::SceneObject*> games;
    Engine::SceneObject* parent = game_.Scene().Find("Canvas/MiniGameUI");
    if (!parent) return games;
    for (const auto& g : parent->Children()) {
        if (!g->activeInHierarchy() || g->IsDestroying()) continue;
        auto* rules = g->GetComponent<ViewCtrl::MiniGames::MiniGameBase>();
        // A game without rules cannot say that it has ended, so it counts as being played for as
        // long as it is active.
        if (!rules || !rules->HasEnded()) games.push_back(g.get());
    }
    return games;
}

// ---- answering --------------------------------------------------------------------------

namespace {
// The answer to the next branching question: the one asked for, else the first.
int NextAnswer(const std::vector<WalkAnswer>& answers, std::size_t asked, int offered) {
    // `asked` is the number of questions already recorded. With the list {2}, a first question of
    // two options gets 1, cut down to fit, and the second gets 0. The inner max keeps the bounds
    // in order when nothing is offered.
    int chosen = asked < answers.size() ? answers[asked].chosen : 0;
    return std::clamp(chosen, 0, std::max(0, offered - 1));
}
}  // namespace

void WalkChild::AskTheDraw(Run& run, const Engine::SceneObject& game) {
    // Records a random draw as if it were a question, though nothing is pressed here: Play has
    // already placed the seed. Games whose outcome is not drawn add no question.
    auto* rules = game.GetComponentInChildren<ViewCtrl::MiniGames::MiniGameBase>(true);
    if (!rules || !rules->OutcomeIsDrawn() || drawSeeds_.empty()) return;
    const std::size_t asked = run.play.answers.size();
    // Option 0 leaves the draw as it fell and option k means seed k - 1 of the list, so three
    // seeds offer four options.
    const int offered = 1 + static_cast<int>(drawSeeds_.size());
    const int chosen = NextAnswer(run.answers, asked, offered);
    // The game began during the step just played; a play that seeds it did so before then.
    const int step = asked < run.answers.size() && run.answers[asked].drawStep >= 0
                         ? run.answers[asked].drawStep
                         : game_.StepsSinceTake() - 1;
    // The step is stored with the answer so that a later play given this list can seed at the same
    // place; a step that came with the answer is kept unchanged.
    run.play.answers.push_back(
        {chosen, offered,
         chosen == 0 ? game.name + " drawn as it fell"
                     : game.name + " drawn with seed " + std::to_string(drawSeeds_[chosen - 1]),
         step});
}

void WalkChild::Answer(Run& run, Engine::SceneObject& box) {
    // The box may close or be destroyed during the wait, so it is held by a reference that can be
    // tested afterwards.
    Engine::ObjectRef shown(&box);
    game_.Wait(kSettle);  // the box opens and the runner's cool-down runs out
    if (!shown || !shown->activeInHierarchy()) return;
    std::vector<Engine::SceneObject*> buttons = WalkSession::ButtonsOf(*shown);
    if (buttons.empty()) return;
    Engine::SceneObject* button = buttons.front();
    if (shown->name == "DialogSelectionBox") {
        // Only the selection box counts as a question. Other boxes get a fixed button and no
        // record, which keeps the positions in the answer list matched to real choices.
        const int offered = static_cast<int>(buttons.size());
        const int chosen = NextAnswer(run.answers, run.play.answers.size(), offered);
        button = buttons[chosen];
        run.play.answers.push_back({chosen, offered, "choice " + TextOf(*button)});
    } else {
        // The name box has a ready name for a child who cannot type yet.
        for (Engine::SceneObject* b : buttons)
            if (b->name == "小朋友") button = b;
    }
    game_.Tap(WalkSession::OnScreen(*button));
}

void WalkChild::Present(Run& run) {
    game_.Wait(kSettle);
    ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance();
    if (!backpack || !backpack->allItemDatas || !backpack->presentButtons) return;
    // The first control presents the item in the slot, the last gives up.
    std::vector<Engine::SceneObject*> buttons = WalkSession::ButtonsOf(*backpack->presentButtons);
    if (buttons.empty()) return;
    const auto held = backpack->allItemDatas->itemHasPool;
    // One option more than the items held, for giving nothing. With two items, 0 and 1 present
    // them and 2 gives nothing; with none, the only option is to give nothing.
    const int offered = static_cast<int>(held.size()) + 1;
    const int chosen = NextAnswer(run.answers, run.play.answers.size(), offered);
    if (chosen < static_cast<int>(held.size())) {
        run.play.answers.push_back(
            {chosen, offered, "present " + held[chosen]->itemDefaultSet.itemName});
        // Brings the item into the slot first, since the present button acts on what the slot
        // shows.
        Select(chosen);
        game_.Wait(kSettle);
        game_.Tap(WalkSession::OnScreen(*buttons.front()));
    } else {
        run.play.answers.push_back({chosen, offered, "give nothing"});
        game_.Tap(WalkSession::OnScreen(*buttons.back()));
    }
}

// Pages the backpack with its right arrow until the slot shows held item `itemIndex`.
void WalkChild::Select(int itemIndex) {
    ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance();
    if (!backpack || !backpack->allItemDatas || !backpack->currentSlot || !backpack->right) return;
    const auto& held = backpack->allItemDatas->itemHasPool;
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= held.size()) return;
    // Tries at most as many pages as there are items, so it ends even if the item never comes up,
    // and then leaves the slot where it is. An item already shown costs no tap.
    for (std::size_t turn = 0; turn < held.size(); ++turn) {
        if (backpack->currentSlot->theItem == held[itemIndex]) return;
        game_.Tap(WalkSession::OnScreen(*backpack->right->Object()));
        // Waits out the cool-down so that the next tap on the arrow counts.
        game_.Wait(kSettle);
    }
}

}  // namespace App
