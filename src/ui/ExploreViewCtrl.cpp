#include "ui/ExploreViewCtrl.h"

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "save/SaveLoad.h"

namespace ViewCtrl {

void ExploreViewCtrl::Describe(Engine::TypeBuilder<ExploreViewCtrl>& b) {
    b.Field("itemNew", &ExploreViewCtrl::itemNew);
    b.Field("roleNew", &ExploreViewCtrl::roleNew);
    b.Field("taskNew", &ExploreViewCtrl::taskNew);
    b.Operation("NewSignOpen", &ExploreViewCtrl::NewSignOpen);
    b.Operation("NewSignClose", &ExploreViewCtrl::NewSignClose);
    b.Operation("ResetGame", &ExploreViewCtrl::ResetGame);
}

Engine::SceneObject* ExploreViewCtrl::MarkOf(const std::string& buttonName) const {
    if (buttonName == "背包") return itemNew.Get();
    if (buttonName == "角色档案") return roleNew.Get();
    if (buttonName == "任务") return taskNew.Get();
    return nullptr;
}

void ExploreViewCtrl::NewSignOpen(std::string buttonName) {
    if (Engine::SceneObject* mark = MarkOf(buttonName)) mark->SetActive(true);
}

void ExploreViewCtrl::NewSignClose(std::string buttonName) {
    if (Engine::SceneObject* mark = MarkOf(buttonName)) mark->SetActive(false);
}

void ExploreViewCtrl::ResetGame() {
    Utility::SaveLoad* save = Utility::SaveLoad::Instance();
    // The end of the story: the finished game is forgotten before the main menu opens, so
    // that the menu offers 新游戏 and no 继续 (the next game's first save writes a new one).
    if (save) save->ForgetSavedGame();
    System::GameEvents::gameChangeState.Raise(System::GameStates::Main);
    if (save)
        save->ResetSoData();
    else
        Engine::Log::Write("ExploreViewCtrl.ResetGame: there is no SaveLoad; nothing is reset");
}

}  // namespace ViewCtrl
