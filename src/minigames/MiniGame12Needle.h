#pragma once
// MiniGame12Needle, game 12: the port needle. The child drags the needle (top right) over
// to the port, above the skin, and then pushes it straight down into the port. Lowered
// anywhere but over the port it is pushed back up with 错误; a tap on the port itself says
// which one is the needle.
//
// Template: the needle's PointerBindings call NeedleMove on Drag and NeedleLetGo on
// EndDrag; the port's Button calls WrongClick. Heights are canvas pixels, y up.

#include <string>

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame12Needle : public MiniGameBase {
    BB_COMPONENT(MiniGame12Needle)
  public:
    Engine::ObjectRef xBoundary;        // its x is the port's column
    Engine::ObjectRef yBoundary;        // its y is the depth of the needle fully in
    Engine::ObjectRef yInsert;          // its y is the lowest the needle may be carried
    Engine::ObjectRef needle;           // the needle; its position is its tip
    std::string needleStates = "移动";  // "移动" (carrying), "插入" (going in), "完成"

    // Each drag event of the needle: carried with the pointer above the skin, then down the
    // port's column, then in (the game is won).
    void NeedleMove();
    // The end of a drag of the needle: a needle already all the way in is won here, so the
    // finger that pushed it in and lifts does not have to drag once more.
    void NeedleLetGo();
    // A tap on the port.
    void WrongClick();

  protected:
    GameEnd EndRule() const override;

  private:
    void PutNeedle(float x, float y);
    void Finish();
};

}  // namespace ViewCtrl::MiniGames
