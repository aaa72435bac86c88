#pragma once
// MiniGame16Surgery, game 16: the operation on the pain bugs. Each game draws its
// treatment when it is shown: surgery ("手术"), where every bug is large or medium, or
// radiotherapy ("放疗"), where small bugs come too, which the knife cannot take away. The
// child first picks the electric knife among five tools (the four others say why not);
// the knife then follows the finger and each tap on a large or medium bug removes it.
// The game is won in the first frame with only small bugs left, or none.
//
// One instance at a time (its bugs reach it through Instance()).
//
// Template: the five tool buttons pass their names to ChooseTool ("耦合剂", "钥匙",
// "锤子", "皮带", "手术电刀"); `bear` calls BearTouch and its direct children are the
// bugs, each with a SelfDestroy and a button calling its DestroySelf; `knifeMove` is a
// picture that takes no taps.

#include <string>

#include "core/SingleTon.h"
#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class SelfDestroy;

class MiniGame16Surgery : public Utility::SingleTon<MiniGame16Surgery, MiniGameBase> {
    BB_COMPONENT(MiniGame16Surgery)
  public:
    Engine::ObjectRef knife;                      // the knife's tool button
    bool knifeOn = false;                         // the knife has been picked
    Engine::ObjectRef bear;                       // the bear; its direct children are the bugs
    Engine::ObjectRef knifeMove;                  // the knife that follows the finger once picked
    Engine::ObjectRef liquid, hammer, key, belt;  // the other tool buttons
    std::string methodType;                       // "手术" or "放疗", drawn at each showing

    // The tool buttons' answers: the electric knife is right, four are wrong.
    static const ToolReplies& Replies();

    // A tool button; ignored once the knife is picked. The knife hides all five tools.
    void ChooseTool(std::string toolName);
    // A tap on the bear's body, not on a bug: a word of care, and 错误.
    void BearTouch();
    // A tap on `bug` (its DestroySelf): before the knife only a hint; with it a large or
    // medium bug goes (正确) and a small one stays (错误).
    void TapBug(SelfDestroy& bug);
    // True when every direct child of `bear` still there is a small bug (or there is none).
    bool OnlySmallBugsLeft() const;
    // 手术 or 放疗, drawn as the game opens.
    bool OutcomeIsDrawn() const override { return true; }

  protected:
    GameEnd EndRule() const override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace ViewCtrl::MiniGames
