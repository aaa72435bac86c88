#pragma once
// MiniGame01Blood, game 1: the blood sample. The child picks the blood tube among four
// tools (the hammer, the tweezers and the fire hydrant say why not), then holds the press
// area on the finger close-up while the bottle fills (HoldToCollectGame).
//
// Template: tool buttons pass the tool's name to ChooseTool; the press area binds
// StartCollectBlood to its press and Encourage to its release.

#include <string>

#include "engine/Handle.h"
#include "minigames/HoldToCollectGame.h"

namespace ViewCtrl::MiniGames {

class MiniGame01Blood : public HoldToCollectGame {
    BB_COMPONENT(MiniGame01Blood)
  public:
    Engine::ObjectRef fingerDetail;  // the finger close-up with the press area; hidden at first

    // The tool buttons' answers: the tube is right, three are wrong.
    static const ToolReplies& Replies();

    // A tool button: the tube opens the finger close-up; a wrong tool says why; any other
    // name only empties the hint. Ignored once ended.
    void ChooseTool(std::string toolName);
    void StartCollectBlood();  // the press area's press
    void Encourage();          // the press area's release
    void CollectBlood();       // every frame

  protected:
    GameEnd EndRule() const override;
    void Update() override { CollectBlood(); }
};

}  // namespace ViewCtrl::MiniGames
