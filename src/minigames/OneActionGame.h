#pragma once
// OneActionGame: the part games 6, 8 and 9 share. Each is won by one right action on the
// bear (the protective clothing, the sweet water, the ear muffs): 正确, the pictures
// change, the praise, the win sign and the end. A tap on the bear itself only comments,
// in the game's own words and sound.
//
// Template: the bear's picture binds TouchBear; the game's own button binds its action.

#include <initializer_list>
#include <string_view>

#include "audio/MusicCtrl.h"
#include "engine/Handle.h"
#include "minigames/GameMove.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

// What a game says when the bear is tapped.
struct BearComment {
    std::string_view hint;
    MusicCtrl::SoundType sound = MusicCtrl::SoundType::错误;
};

class OneActionGame : public MiniGameBase {
    BB_COMPONENT(OneActionGame)
  public:
    // A tap on the bear: the game's comment, set at once, and its sound. Ignored once ended.
    void TouchBear();
    // The game's comment for a tap on the bear.
    virtual BearComment Comment() const = 0;

  protected:
    OneActionGame() = default;

    // The right action: 正确, `hide` hidden, `show` shown, `praise` set at once, the win
    // sign, GameLeave (which plays 成功 over the 正确). Ignored once ended.
    void WinByAction(std::initializer_list<const Engine::ObjectRef*> hide,
                     std::initializer_list<const Engine::ObjectRef*> show, std::string_view praise);
};

// The moves that win a one-action game: a tap on what its action is bound to.
GameMoves SolveOneAction(const MiniGameBase& game, std::string_view operation);

}  // namespace ViewCtrl::MiniGames
