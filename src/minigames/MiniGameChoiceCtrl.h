#pragma once
// MiniGameChoiceCtrl: the mini-game choice menu of solo play (the single instance of its
// type, on the menu's own object). The menu shows the games twelve to a page: the first
// twelve children of `miniGameChoicePanel` are the slots, each with a MiniGameInf, its
// icon on child 0 and its number on child 2. A tapped slot starts its game under
// `miniGameUI`; a game won here only removes itself, and the menu is there again.
//
// `page` counts from 1 and is kept while the menu is hidden; each activation recounts
// the pages and refills the current one.
//
// The menu offers the templates of `prefabInOrder` that are games, each with the icon of
// its place in `spriteInOrder`, in the order of their numbers, and each slot shows the
// game's own number, read from its class name (MiniGame03Fluid is game 3). An entry
// that is no game (no template, or a name without a number) gets no slot; it, icons of
// another count than the templates, two templates of one number and games the dialog's
// pool lacks are written to the log when the menu opens.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingleTon.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace ViewCtrl::MiniGames {

// One game of the menu: its number, its template and its icon.
struct MenuGame {
    int number = 0;
    Engine::SceneObject* prefab = nullptr;
    Engine::Sprite* icon = nullptr;
};

class MiniGameChoiceCtrl : public Utility::SingleTon<MiniGameChoiceCtrl> {
    BB_COMPONENT(MiniGameChoiceCtrl)
  public:
    static constexpr int kSlotsPerPage = 12;

    Engine::ObjectRef miniGameUI;                  // parent of a game started here
    Engine::ObjectRef miniGameChoicePanel;         // its first twelve children are the slots
    std::vector<Engine::Sprite*> spriteInOrder;    // each game's icon, in menu order
    std::vector<Engine::ObjectRef> prefabInOrder;  // the game templates; index 0 is game 1
    Engine::Ref<Engine::Text> pageNumber;          // "page/pages页"
    int page = 1;                                  // the page shown, from 1
    float pageMax = 0;                             // the number of pages, a whole number

    // The number of pages for `games` templates, twelve to a page.
    static float PageCount(std::size_t games);
    // The game number in a class name "MiniGameNN…" (the digits after "MiniGame"); none
    // for any other name.
    static std::optional<int> NumberInName(std::string_view name);
    // The number of the game `prefab` holds: from the class of its game component, or
    // from its own name when it carries none; none when it is no game.
    static std::optional<int> GameNumber(const Engine::SceneObject* prefab);
    // The games the menu offers, in the order of their numbers. With `report`, every
    // entry left out and every mismatch of the lists is written to the log.
    std::vector<MenuGame> Games(bool report = false) const;
    // The page text: "{page}/{pageMax}页", pageMax written as a whole number.
    static std::string PageText(int page, float pageMax);

    // Fills the twelve slots of `page` and writes the page text. A slot past the last
    // game is hidden; a missing slot, icon or number widget is logged and skipped.
    void LoadMiniGames();
    // The arrows: right (true) moves on when there is a next page, otherwise (either
    // arrow) back one page from page 2 on; then the page is refilled.
    void ChangeMiniGamePage(bool right);
    // A copy of `prefab` under miniGameUI, keeping the template's own active state.
    void SoloMiniGame(Engine::SceneObject* prefab);
    // The back button: hides the menu and broadcasts gameChangeState(Main).
    void BackToMain();

  protected:
    // Each activation: pageMax from the number of templates, then LoadMiniGames().
    void OnEnable() override;
};

}  // namespace ViewCtrl::MiniGames
