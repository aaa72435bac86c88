#pragma once
// The tool-choice and hold-to-collect games: the child first picks the right thing among
// several, and for the two sampling games then presses and holds while a bottle fills.
//
//   MiniGame01Blood    pick the blood tube, then hold to draw blood (10 s of holding)
//   MiniGame11Bone     the one tool, then hold to draw bone marrow (the same hold)
//   MiniGame03Fluid    pick the ultrasound gel among four
//   MiniGame10DeMetal  tap away every metal object on the bear
//
// Each is the component on the root of its template; tool buttons pass the tool's name
// to ChooseTool, the press area binds its press and release. How each ends (win sign,
// sound, return section) is its EndRule; see MiniGameBase.
//
// Sections: the hold - game 1 - game 11 - game 3 - game 10.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

// ---- the hold: press to collect, release to rest, full after 10 s of holding

class HoldToCollectGame : public MiniGameBase {
  public:
    static constexpr float kFillPerSecond = 0.1f;   // 10 s of holding fill the sample
    static constexpr float kMarkerTravel = 400.0f;  // marker rise from 0 % to 100 %

    float bloodAmount = 0;           // drawn fraction, 0 to 1
    float amount0Pos = -565;         // marker's local height at 0 %
    float amount100Pos = -165;       // marker's local height at 100 %; the fill does not read it
    Engine::ObjectRef amountBottle;  // the fill marker of the sample bottle
    bool isCollecting = false;       // the child is holding the press area

    // The hint while holding at `amount` (below 1): the first row it reaches.
    static std::string_view ProgressHint(float amount);
    // The marker's local height at `amount`: amount0Pos + amount x 400.
    static float MarkerHeight(float amount0Pos, float amount);

  protected:
    // Press: collecting from where the last hold stopped. Ignored once ended.
    void BeginHold();
    // Release: stop collecting and cheer the child on. Ignored once ended.
    void EndHold();
    // One frame of holding; at full, the win: `successHint`, 成功, GameLeave.
    void CollectStep(std::string_view successHint);

  private:
    void MoveMarker();
};

// ---- game 1: the blood sample

class MiniGame01Blood : public HoldToCollectGame {
    BB_COMPONENT(MiniGame01Blood)
  public:
    Engine::ObjectRef fingerDetail;  // the finger close-up with the press area; hidden at first

    // A tool button: "采血管" is right (opens the finger close-up); "锤子", "镊子" and
    // "消防栓" are wrong; any other name only empties the hint. Ignored once ended.
    void ChooseTool(std::string toolName);
    void StartCollectBlood();  // the press area's press
    void Encourage();          // the press area's release
    void CollectBlood();       // every frame

  protected:
    GameEnd EndRule() const override;
    void Update() override { CollectBlood(); }
};

// ---- game 11: the bone-marrow sample

class MiniGame11Bone : public HoldToCollectGame {
    BB_COMPONENT(MiniGame11Bone)
  public:
    Engine::ObjectRef waistDetail;  // the waist close-up with the press area; hidden at first

    // The one tool button: opens the waist close-up. Ignored once ended.
    void ChooseTool();
    void StartCollectBone();  // the press area's press
    void Encourage();         // the press area's release
    void CollectBone();       // every frame

  protected:
    GameEnd EndRule() const override;
    void Update() override { CollectBone(); }
};

// ---- game 3: the ultrasound gel

class MiniGame03Fluid : public MiniGameBase {
    BB_COMPONENT(MiniGame03Fluid)
  public:
    Engine::ObjectRef fluidDetail;  // the bear with the gel on; hidden at first

    // A tool button: "耦合剂" wins at once; "睡眠药", "水" and "颜料" are wrong; any
    // other name only empties the hint. Ignored once ended.
    void ChooseTool(std::string toolName);

  protected:
    GameEnd EndRule() const override;
    // Each activation types the question.
    void OnEnable() override;
};

// ---- game 10: metal off before the scan

class MiniGame10DeMetal : public MiniGameBase {
    BB_COMPONENT(MiniGame10DeMetal)
  public:
    std::vector<Engine::ObjectRef> allItems;  // the metal objects; each hides itself when tapped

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
