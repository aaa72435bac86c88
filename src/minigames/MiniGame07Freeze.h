#pragma once
// MiniGame07Freeze, game 7: keeping still. The child must not touch the screen for thirty
// seconds while a butterfly flies about; the count is shown big on the screen, and any
// touch starts it again from thirty.

#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame07Freeze : public MiniGameBase {
    BB_COMPONENT(MiniGame07Freeze)
  public:
    static constexpr float kStillSeconds = 30;

    float timeCount = kStillSeconds;          // seconds left
    std::string freezeState = "Hold";         // "Hold", then "End"
    Engine::Ref<Engine::Text> timeCountText;  // the count, in whole seconds
    Engine::ObjectRef flyingThing;            // what flies about; hidden at the end
    Engine::Vec2 flightSize{520, 200};        // half the width and height of its figure eight
    float flightSpeed = 0.8f;                 // turns of its figure eight per ten seconds

    // The count as shown: rounded to the nearest whole second, halves to the even one.
    static std::string CountText(float secondsLeft);

  protected:
    GameEnd EndRule() const override;
    void OnEnable() override;
    void Update() override;

  private:
    void Fly();
    Engine::Fresh<bool> flightStarted_;
    Engine::Fresh<Engine::Vec2> flightCentre_;
    Engine::Fresh<float> flightTime_;
};

}  // namespace ViewCtrl::MiniGames
