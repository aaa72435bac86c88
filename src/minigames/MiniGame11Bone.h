#pragma once
// MiniGame11Bone, game 11: the bone-marrow sample. One tool button opens the close-up of
// the bear's waist; then the child holds the press area while the bottle fills, as in the
// blood game (HoldToCollectGame).
//
// Template: the tool button calls ChooseTool; the press area binds StartCollectBone to
// its press and Encourage to its release.

#include "engine/Handle.h"
#include "minigames/HoldToCollectGame.h"

namespace ViewCtrl::MiniGames {

class MiniGame11Bone : public HoldToCollectGame {
    BB_COMPONENT(MiniGame11Bone)
  public:
    Engine::ObjectRef waistDetail;  // the waist close-up with the press area; hidden at first

    // The one tool button's answer.
    static const ToolReplies& Replies();

    // The one tool button: opens the waist close-up. Ignored once ended.
    void ChooseTool();
    void StartCollectBone();  // the press area's press
    void Encourage();         // the press area's release
    void CollectBone();       // every frame

  protected:
    GameEnd EndRule() const override;
    void Update() override { CollectBone(); }
};

}  // namespace ViewCtrl::MiniGames
