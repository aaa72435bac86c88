#pragma once
// MiniGame03Fluid, game 3: the ultrasound gel. The game asks which of four things makes
// the ultrasound picture clearer; the gel wins at once, the sleeping pills, the ice cream
// (it passes "水") and the paint say why not.
//
// Template: tool buttons pass the tool's name to ChooseTool.

#include <string>

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame03Fluid : public MiniGameBase {
    BB_COMPONENT(MiniGame03Fluid)
  public:
    Engine::ObjectRef fluidDetail;  // the bear with the gel on; hidden at first

    // The tool buttons' answers: the gel is right, three are wrong.
    static const ToolReplies& Replies();

    // A tool button: "耦合剂" wins at once; a wrong tool says why; any other name only
    // empties the hint. Ignored once ended.
    void ChooseTool(std::string toolName);

  protected:
    GameEnd EndRule() const override;
    // Each activation types the question.
    void OnEnable() override;
};

}  // namespace ViewCtrl::MiniGames
