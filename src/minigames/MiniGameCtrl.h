#pragma once
// MiniGameCtrl: the pool of mini-game templates that dialog scripts can start (the
// single instance of its type). A script line ">小游戏_<fragment>" starts the first
// template of the pool whose object name contains the fragment.

#include <string>
#include <string_view>
#include <vector>

#include "core/SingleTon.h"
#include "engine/Handle.h"

namespace ViewCtrl::MiniGames {

class MiniGameCtrl : public Utility::SingleTon<MiniGameCtrl> {
    BB_COMPONENT(MiniGameCtrl)
  public:
    std::vector<Engine::ObjectRef> miniGamePool;  // templates, in search order

    // The first pool template whose name contains `fragment` (plain, case-sensitive
    // substring test); none when no template matches or the pool holds empty entries only.
    Engine::SceneObject* FindTemplate(std::string_view fragment) const;
};

}  // namespace ViewCtrl::MiniGames
