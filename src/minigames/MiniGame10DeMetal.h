#pragma once
// MiniGame10DeMetal, game 10: metal off before the scan. The child taps every metal thing
// on the bear (glasses, watch, belt, keys, shoes); each tap praises what is metal on it
// and hides the thing, and the game is won in the first frame with none left.
//
// Template: each metal object's button passes its name to ChooseTool and hides the
// object (HideSelf); `allItems` lists them.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame10DeMetal : public MiniGameBase {
    BB_COMPONENT(MiniGame10DeMetal)
  public:
    std::vector<Engine::ObjectRef> allItems;  // the metal objects; each hides itself when tapped

    // The metal objects' praise, set at once; every tap plays 正确.
    static const ToolReplies& Replies();

    // A metal object's tap: praise for what is metal on it, and 正确. Ignored once ended.
    void ChooseTool(std::string toolName);

    // True when no object of `items` is active (an empty list included).
    static bool AllRemoved(const std::vector<Engine::ObjectRef>& items);

  protected:
    GameEnd EndRule() const override;
    // While the win sign is hidden: wins in the first frame with every object gone.
    void Update() override;
};

}  // namespace ViewCtrl::MiniGames
