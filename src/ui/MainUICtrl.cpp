#include "ui/MainUICtrl.h"

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "save/SaveLoad.h"
#include "world/MapViewCtrl.h"

using System::GameEvents;
using System::GameStates;

void MainUICtrl::Describe(Engine::TypeBuilder<MainUICtrl>& b) {
    b.Operation("GameStart", &MainUICtrl::GameStart);
    b.Operation("GameContinue", &MainUICtrl::GameContinue);
    b.Operation("MiniGameChoice", &MainUICtrl::MiniGameChoice);
}

void MainUICtrl::HidePanel() {
    Object()->SetActive(false);
}

void MainUICtrl::GameStart() {
    HidePanel();
    if (ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance())
        maps->MapReset();
    else
        Engine::Log::Write("MainUICtrl.GameStart: there is no MapViewCtrl; the shown map stays");
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    GameEvents::enterScene.Raise();
}

void MainUICtrl::GameContinue() {
    HidePanel();
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    if (Utility::SaveLoad* save = Utility::SaveLoad::Instance())
        save->LoadData(0);
    else
        Engine::Log::Write("MainUICtrl.GameContinue: there is no SaveLoad; nothing is loaded");
}

void MainUICtrl::MiniGameChoice() {
    HidePanel();
    GameEvents::gameChangeState.Raise(GameStates::MiniGameChoice);
}
