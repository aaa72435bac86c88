/*
 * Gathers the playable templates from two parallel lists, shows them a page at a time in the
 * panel's slots and starts the one chosen. On activation the list is checked, logged and counted
 * into pages, and LoadMiniGames then writes the current page into the slots. The game list is not
 * cached: Games() builds it anew for each refill, while in this code pageMax is set only in
 * OnEnable. Each filled slot receives its template in its MiniGameInf, which hands it back to
 * SoloMiniGame when clicked.
 */
#include "minigames/MiniGameChoiceCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/GameEvents.h"
#include "engine/Guard.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameCtrl.h"
#include "minigames/MiniGameInf.h"

namespace ViewCtrl::MiniGames {

// The operation names are the strings a binding calls by. SoloMiniGame is not among them:
// MiniGameInf calls it directly from code.
void MiniGameChoiceCtrl::Describe(Engine::TypeBuilder<MiniGameChoiceCtrl>& b) {
    b.Field("miniGameUI", &MiniGameChoiceCtrl::miniGameUI);
    b.Field("miniGameChoicePanel", &MiniGameChoiceCtrl::miniGameChoicePanel);
    b.Field("spriteInOrder", &MiniGameChoiceCtrl::spriteInOrder);
    b.Field("prefabInOrder", &MiniGameChoiceCtrl::prefabInOrder);
    b.Field("pageNumber", &MiniGameChoiceCtrl::pageNumber);
    b.Field("page", &MiniGameChoiceCtrl::page);
    b.Field("pageMax", &MiniGameChoiceCtrl::pageMax);
    b.Operation("LoadMiniGames", &MiniGameChoiceCtrl::LoadMiniGames);
    b.Operation("ChangeMiniGamePage", &MiniGameChoiceCtrl::ChangeMiniGamePage);
    b.Operation("BackToMain", &MiniGameChoiceCtrl::BackToMain);
}

// The division is done in float so that a part-filled page counts: 13 games give about 1.08,
// rounded up to 2, while 12 give 1 and none give 0.
float MiniGameChoiceCtrl::PageCount(std::size_t games) {
    return std::ceil(static_cast<float>(games) / static_cast<float>(kSlotsPerPage));
}

std::string MiniGameChoiceCtrl::PageText(int page, float pageMax) {
    // The cast drops the decimals that to_string would print for a float: "1/2页", not
    // "1/2.000000页".
    return std::to_string(page) + "/" + std::to_string(static_cast<long long>(pageMax)) + "页";
}

// Reads digits up to the first other character: "MiniGame03Fluid" takes 0 and 3, stops at F and
// gives 3.
std::optional<int> MiniGameChoiceCtrl::NumberInName(std::string_view name) {
    constexpr std::string_view kPrefix = "MiniGame";
    if (!name.starts_with(kPrefix)) return std::nullopt;
    int number = 0, digits = 0;
    for (char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
        // A fourth digit rejects the name, which also keeps `number` far from overflow.
        if (++digits > 3) return std::nullopt;
    }
    // "MiniGameCtrl" has no digits and "MiniGame00" gives zero; neither is a game, since numbers
    // start at 1.
    if (digits == 0 || number == 0) return std::nullopt;
    return number;
}

std::optional<int> MiniGameChoiceCtrl::GameNumber(const Engine::SceneObject* prefab) {
    if (!prefab) return std::nullopt;
    // The first component derived from MiniGameBase decides alone: if its class name holds no
    // number the result is none, and the object's name is not tried.
    for (const auto& c : prefab->Components())
        if (dynamic_cast<const MiniGameBase*>(c.get())) return NumberInName(c->Type().name);
    return NumberInName(prefab->name);
}

std::vector<MenuGame> MiniGameChoiceCtrl::Games(bool report) const {
    // Silent unless `report` is set, so turning a page does not write the same log lines again.
    auto say = [&](const std::string& line) {
        if (report) Engine::Log::Write("MiniGameChoiceCtrl: " + line);
    };
    if (spriteInOrder.size() != prefabInOrder.size())
        say("spriteInOrder has " + std::to_string(spriteInOrder.size()) + " icons for " +
            std::to_string(prefabInOrder.size()) +
            " templates in prefabInOrder; a game without an icon of its place shows none");
    std::vector<MenuGame> games;
    for (std::size_t i = 0; i < prefabInOrder.size(); ++i) {
        Engine::SceneObject* prefab = prefabInOrder[i].Get();
        const std::optional<int> number = GameNumber(prefab);
        if (!number) {
            say("prefabInOrder entry " + std::to_string(i) + " (" +
                (prefab ? prefab->name : std::string("no template")) +
                ") is no game (MiniGameNN...): it gets no slot");
            continue;
        }
        // The icon is picked by the entry's place in the unsorted list and travels with the game
        // from here on, so skipped entries and the sort below cannot shift icons onto other games.
        games.push_back({*number, prefab, i < spriteInOrder.size() ? spriteInOrder[i] : nullptr});
    }
    // The sort is stable, so two templates of one number keep their order from prefabInOrder.
    std::stable_sort(games.begin(), games.end(),
                     [](const MenuGame& a, const MenuGame& b) { return a.number < b.number; });
    if (!report) return games;
    // Sorting has put equal numbers side by side, so comparing neighbours finds each repeat. The
    // prefabs are not null here, since GameNumber gives none for a null one.
    for (std::size_t i = 1; i < games.size(); ++i)
        if (games[i].number == games[i - 1].number)
            say("two templates are game " + std::to_string(games[i].number) + ": " +
                games[i - 1].prefab->name + " and " + games[i].prefab->name);
    if (const MiniGameCtrl* pool = MiniGameCtrl::Instance())
        for (const MenuGame& game : games) {
            // Compares the objects themselves, not their names: another template of the same name
            // does not count as being in the pool.
            const bool inPool = std::any_of(
                pool->miniGamePool.begin(), pool->miniGamePool.end(),
                [&](const Engine::ObjectRef& entry) { return entry.Get() == game.prefab; });
            if (!inPool)
                say(game.prefab->name +
                    " is in the menu but not in MiniGameCtrl.miniGamePool: "
                    "a dialog script cannot start it");
        }
    return games;
}

void MiniGameChoiceCtrl::OnEnable() {
    // Counted before the refill, because LoadMiniGames writes pageMax into the page text. This is
    // also the call that logs mismatches.
    pageMax = PageCount(Games(true).size());
    LoadMiniGames();
}

void MiniGameChoiceCtrl::LoadMiniGames() {
    Engine::SceneObject* panel = miniGameChoicePanel.Get();
    BB_GUARD(panel, "MiniGameChoiceCtrl needs miniGameChoicePanel, the parent of the slots");
    const std::vector<MenuGame> games = Games();
    // The index of the page's first game: page 1 starts at 0, page 2 at 24 - 12 = 12.
    const int first = page * kSlotsPerPage - kSlotsPerPage;
    for (int a = first; a < first + kSlotsPerPage; ++a) {
        // `first` is a multiple of twelve, so the remainder runs through slots 0 to 11 on each
        // page: game index 14 goes to slot 2.
        Engine::SceneObject* slot = panel->Child(static_cast<std::size_t>(a % kSlotsPerPage));
        if (!slot) {
            Engine::Log::Write("MiniGameChoiceCtrl: the panel has no slot " +
                               std::to_string(a % kSlotsPerPage) + "; game " +
                               std::to_string(a + 1) + " is not offered");
            continue;
        }
        if (a >= static_cast<int>(games.size())) {
            slot->SetActive(false);
            continue;
        }
        const MenuGame& game = games[static_cast<std::size_t>(a)];
        // Needed when coming from a shorter page, which left its unused slots hidden.
        slot->SetActive(true);
        if (auto* inf = slot->GetComponent<MiniGameInf>())
            inf->thePrefab = game.prefab;
        else
            Engine::Log::Write("MiniGameChoiceCtrl: slot " + slot->Path() + " has no MiniGameInf");
        Engine::SceneObject* icon = slot->Child(0);
        // A null icon is written too, so that a game without one does not keep the picture of the
        // page shown before.
        if (auto* image = icon ? icon->GetComponent<Engine::Image>() : nullptr)
            image->sprite = game.icon;
        else
            Engine::Log::Write("MiniGameChoiceCtrl: slot " + slot->Path() +
                               " has no icon image on its child 0");
        Engine::SceneObject* number = slot->Child(2);
        if (auto* text = number ? number->GetComponent<Engine::Text>() : nullptr)
            text->text = std::to_string(game.number);
        else
            Engine::Log::Write("MiniGameChoiceCtrl: slot " + slot->Path() +
                               " has no number text on its child 2");
    }
    if (pageNumber) pageNumber->text = PageText(page, pageMax);
}

// With 3 pages, right on page 2 goes to 3; right on page 3 fails the first test and falls to the
// second, which goes back to 2. On page 1 the left arrow changes nothing and only refills.
void MiniGameChoiceCtrl::ChangeMiniGamePage(bool right) {
    if (right && pageMax > static_cast<float>(page))
        ++page;
    else if (page >= 2)
        --page;
    LoadMiniGames();
}

void MiniGameChoiceCtrl::SoloMiniGame(Engine::SceneObject* prefab) {
    BB_GUARD(prefab, "MiniGameChoiceCtrl.SoloMiniGame: the slot has no game template");
    BB_GUARD(miniGameUI, "MiniGameChoiceCtrl needs miniGameUI, the parent of a started game");
    GetScene().Instantiate(*prefab, miniGameUI.Get());
}

// The menu is made inactive before the state change is raised, so the listeners are not called
// while it is still up.
void MiniGameChoiceCtrl::BackToMain() {
    Object()->SetActive(false);
    System::GameEvents::gameChangeState.Raise(System::GameStates::Main);
}

}  // namespace ViewCtrl::MiniGames
