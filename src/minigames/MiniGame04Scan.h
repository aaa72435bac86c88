#pragma once
// MiniGame04Scan, game 4: the scan. After a short pause the pain bug hides at one of three
// places on the bear (picked by the engine's seeded random source); the child drags the
// woodpecker doctor over the bear until its scanning point comes near the bug. Near the
// bear's heart the doctor says so instead, and that wins over the bug.
//
// Positions are canvas pixels (the pointer's, and the objects' world positions), so the
// capture distance means the same in a window of any size.
//
// HoldStill, the bug's companion: keeps its object pinned at one place on the screen,
// wherever its parent moves.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class HoldStill : public Engine::Component {
    BB_COMPONENT(HoldStill)
  public:
    Engine::Vec2 oriPos{};   // the pinned place, canvas pixels
    bool startHold = false;  // set when the place changes; cleared on the next frame

  protected:
    // The pinned place is where the object starts.
    void Start() override;
    // Puts the object at the pinned place.
    void Update() override;
};

class MiniGame04Scan : public MiniGameBase {
    BB_COMPONENT(MiniGame04Scan)
  public:
    static constexpr float kPauseSeconds = 3;

    std::string scanState = "开始";   // "开始", "扫描", "结束"
    float timeCount = 0;              // seconds of the opening pause
    Engine::ObjectRef doctorOrigin;   // the doctor the child drags
    Engine::ObjectRef scanOrigin;     // its scanning point; moves with it
    Engine::ObjectRef cancerOrigin;   // the hidden bug; carries HoldStill
    Engine::ObjectRef cancerPicture;  // the bug's picture: hidden while it hides, shown when found
    Engine::ObjectRef heartOrigin;    // the bear's heart
    std::vector<Engine::ObjectRef> allCancerPos;  // where the bug can hide
    float gap = 20;                               // capture distance on each axis, canvas pixels

    // Hides the bug at one of `allCancerPos`, drawn from the seeded random source (the
    // index is logged).
    void RandomCancerPos();
    // The scanning step of a frame: the doctor follows the held pointer, then the heart
    // and the bug are looked for under the scanning point.
    void MoveScanPoint();
    // Whether the scanning point is near the heart, near the bug.
    bool FindHeart() const;
    bool FindCancer() const;

  protected:
    GameEnd EndRule() const override;
    void Update() override;

  private:
    bool Near(const Engine::ObjectRef& other) const;
};

}  // namespace ViewCtrl::MiniGames
