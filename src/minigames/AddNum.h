#pragma once
// AddNum: a press counter for a button panel. Each press of its button counts one more
// and the text on the same object shows "X" and the count ("X3"); each time its object
// is shown again the count starts from 0 (the text keeps the old count until the next
// press).
//
// Template: the button's onClick calls Add on the AddNum of its own object, which also
// carries the Text.

#include "engine/Component.h"
#include "engine/Fresh.h"

namespace ViewCtrl::MiniGames {

class AddNum : public Engine::Component {
    BB_COMPONENT(AddNum)
  public:
    // One more press: the count grows and the text shows it.
    void Add();
    int Count() const { return count_.value; }

  protected:
    void OnEnable() override;

  private:
    Engine::Fresh<int> count_;
};

}  // namespace ViewCtrl::MiniGames
