/*
 * Runs the taste-mixing game as a state machine on the string medicineState, stepped by Update.
 * AddFlavor names nothing itself: it appends to flavorRemix and raises isChosen_, and the next
 * Update in the flavouring state turns the mix into a hint through ChooseFlavor and TasteName.
 * AddDrug claims the end and changes the state, and Update then does the leaving. The solver at
 * the bottom takes the same path with taps.
 */
#include "minigames/MiniGame15Drug.h"

#include <array>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

// Both flags are off because this game shows winSign in Update and plays 成功 in AddDrug itself.
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = false,
                       .removalDelay = 2,
                       .eventID = "s15_e01",
                       .section = 5,
                       .form = ReturnForm::当前事件};

constexpr float kIntroSeconds = 4;
}  // namespace

void MiniGame15Drug::Describe(Engine::TypeBuilder<MiniGame15Drug>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("medicine", &MiniGame15Drug::medicine);
    b.Field("flavor", &MiniGame15Drug::flavor);
    b.Field("west", &MiniGame15Drug::west);
    b.Field("china", &MiniGame15Drug::china);
    b.Field("medicineState", &MiniGame15Drug::medicineState);
    b.Field("timeCount", &MiniGame15Drug::timeCount);
    b.Field("flavorRemix", &MiniGame15Drug::flavorRemix);
    b.Field("flavorICE", &MiniGame15Drug::flavorICE);
    b.Field("flavorOrange", &MiniGame15Drug::flavorOrange);
    b.Field("flavorStrawberry", &MiniGame15Drug::flavorStrawberry);
    b.Field("flavorApple", &MiniGame15Drug::flavorApple);
    b.Field("flavorVD", &MiniGame15Drug::flavorVD);
    b.Field("flavorMedicine", &MiniGame15Drug::flavorMedicine);
    b.Field("adj", &MiniGame15Drug::adj);
    b.Field("numberTexts", &MiniGame15Drug::numberTexts);
    b.Operation("AddFlavor", &MiniGame15Drug::AddFlavor);
    b.Operation("AddDrug", &MiniGame15Drug::AddDrug);
    b.Operation("ChooseFlavor", &MiniGame15Drug::ChooseFlavor);
}

GameEnd MiniGame15Drug::EndRule() const {
    return kEnd;
}

// The order is a contract with NameList: a flavour's position here plus one is its tag there, so
// 草莓 at index 2 has tag 3 and flavorStrawberry. Reordering one without the other would give names
// from the wrong list.
const std::vector<std::string>& MiniGame15Drug::Flavours() {
    static const std::vector<std::string> flavours = {"冰爽", "甜橙", "草莓",
                                                      "苹果", "维D",  "中药"};
    return flavours;
}

const std::vector<std::string>* MiniGame15Drug::NameList(int tag) const {
    const std::array<const std::vector<std::string>*, 6> lists = {
        &flavorICE, &flavorOrange, &flavorStrawberry, &flavorApple, &flavorVD, &flavorMedicine};
    return tag >= 1 && tag <= 6 ? lists[tag - 1] : nullptr;
}

void MiniGame15Drug::Update() {
    if (medicineState == "开始") {
        Activate(medicine, true);
        Activate(flavor, false);
        Activate(west, false);
        Activate(china, false);
        // The test comes before the adding, so the state changes one frame after the sum passes 4:
        // at 3.9 a frame of 0.2 makes 4.1, and the next frame switches.
        if (timeCount <= kIntroSeconds) {
            timeCount += Engine::Clock::deltaTime;
        } else {
            timeCount = 0;
            medicineState = "调味";
            SetHint("调个从没见过的味道吧，然后加上不同的药就可以啦！");
        }
    } else if (medicineState == "调味") {
        if (flavorRemix.empty()) {
            Activate(west, true);
            Activate(china, true);
            Activate(flavor, true);
        }
        // Several flavours added between two frames raise the flag once and get one name, for the
        // whole mix.
        if (isChosen_.value) ChooseFlavor();
    } else if (medicineState == "结束") {
        // The end runs once; the frames until the removal only show it.
        if (!finished_.value) {
            finished_.value = true;
            SetHint("这味道我真的不敢想象啦！");
            Activate(winSign);
            GameLeave();
        }
    }
}

void MiniGame15Drug::AddFlavor(std::string flavorName) {
    if (HasEnded()) return;
    flavorRemix.push_back(std::move(flavorName));
    PlaySound(Sound::正确);
    isChosen_.value = true;
}

void MiniGame15Drug::AddDrug() {
    if (HasEnded()) return;
    if (medicineState != "调味") {
        SetHint("配好药就可以吃啦!");
    } else if (flavorRemix.empty()) {
        SetHint("你还没加任何东西哦！");
    } else {
        BeginEnd();
        medicineState = "结束";
        PlaySound(Sound::成功);
    }
}

int MiniGame15Drug::GetE(const std::string& eName) const {
    int n = 0;
    for (const std::string& entry : flavorRemix) n += entry == eName;
    return n;
}

std::string MiniGame15Drug::TasteName() const {
    if (flavorRemix.empty()) return {};
    if (flavorRemix.size() == 1) return flavorRemix.front();
    // Rank the six flavours by count, and equal counts by the higher tag.
    int first = 0, second = 0;  // tags
    auto above = [&](int a, int b) {
        const int ca = GetE(Flavours()[a - 1]), cb = GetE(Flavours()[b - 1]);
        return ca != cb ? ca > cb : a > b;
    };
    // One pass keeps the best two tags. With one 冰爽 and one 草莓, tag 1 leads until tag 3 ties it
    // and wins by the higher tag, which moves 1 to second; the result is flavorStrawberry[0]. With
    // 冰爽 twice, the zero counts tie among themselves and tag 6 ends second, giving flavorICE[5].
    for (int tag = 1; tag <= 6; ++tag) {
        if (first == 0 || above(tag, first)) {
            second = first;
            first = tag;
        } else if (second == 0 || above(tag, second)) {
            second = tag;
        }
    }
    const std::vector<std::string>* list = NameList(first);
    // second is a tag, so the entry read is second - 1 and a list of exactly second entries is
    // just long enough; a shorter one is logged and the leading flavour's plain name is used.
    if (!list || static_cast<int>(list->size()) < second) {
        Engine::Log::Write(Object()->name + ": the taste list of " + Flavours()[first - 1] +
                           " has no entry " + std::to_string(second - 1));
        return Flavours()[first - 1];
    }
    return (*list)[second - 1];
}

void MiniGame15Drug::ChooseFlavor() {
    const std::string name = TasteName();
    if (!name.empty()) {
        const int last = static_cast<int>(adj.size()) - 1;
        const std::string word = last >= 0 ? adj[Engine::Random::Range(0, last)] : "";
        SetHint(word + name + "味");
    }
    // Cleared even when no name came out, or Update would call this again every frame.
    isChosen_.value = false;
}

// ---- the solver: out of the intro, two flavours and the western medicine

namespace {
GameMoves SolveMiniGame15Drug(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame15Drug&>(base);
    const Engine::SceneObject* ice = FindClickTarget(game, "AddFlavor", "冰爽", true);
    const Engine::SceneObject* berry = FindClickTarget(game, "AddFlavor", "草莓", true);
    const Engine::SceneObject* drug = FindClickTarget(game, "AddDrug", {}, true);
    if (!ice || !berry || !drug) return {};
    GameMoves moves;
    // The extra 0.1 s carries timeCount past 4, since the intro goes on while it is equal; a game
    // already 1.5 s in waits 2.6 s.
    if (game.medicineState == "开始")
        moves.push_back({GameMove::Kind::Wait, "", kIntroSeconds + 0.1f - game.timeCount});
    moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *ice)});
    moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *berry)});
    moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *drug)});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame15Drug", &SolveMiniGame15Drug);
}  // namespace

}  // namespace ViewCtrl::MiniGames
