/*
 * Carries out the main menu's buttons by raising game-state events and calling the map, save,
 * music and new-game controllers. Those controllers are looked up at each press, and a missing one
 * is skipped, so the rest of the action still runs. A new game takes its own path: AskNewGame
 * either opens the question or goes straight to StartNewGame, which ConfirmNewGame also reaches.
 */
#include "ui/MainUICtrl.h"

#include <filesystem>
#include <system_error>

#include "audio/MusicCtrl.h"
#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "save/SaveFiles.h"
#include "save/SaveLoad.h"
#include "ui/MainUIShow.h"
#include "world/MapViewCtrl.h"

using System::GameEvents;
using System::GameStates;

void MainUICtrl::Describe(Engine::TypeBuilder<MainUICtrl>& b) {
    b.Operation("GameStart", &MainUICtrl::GameStart);
    b.Operation("GameContinue", &MainUICtrl::GameContinue);
    b.Operation("MiniGameChoice", &MainUICtrl::MiniGameChoice);
    b.Operation("AskNewGame", &MainUICtrl::AskNewGame);
    b.Operation("ConfirmNewGame", &MainUICtrl::ConfirmNewGame);
    b.Operation("CancelNewGame", &MainUICtrl::CancelNewGame);
    b.Field("askNewGame", &MainUICtrl::askNewGame);
}

void MainUICtrl::AskNewGame() {
    std::error_code ec;
    // With the error_code overload a failed check does not throw; it reads as no saved game.
    const bool saved = std::filesystem::exists(Utility::SaveFiles::InRoot("Task.json"), ec);
    // Without a question panel in the scene the new game starts at once, even over a saved game.
    if (saved && askNewGame) {
        askNewGame->SetActive(true);
        return;
    }
    StartNewGame();
}

void MainUICtrl::ConfirmNewGame() {
    if (askNewGame) askNewGame->SetActive(false);
    StartNewGame();
}

void MainUICtrl::CancelNewGame() {
    if (askNewGame) askNewGame->SetActive(false);
}

void MainUICtrl::StartNewGame() {
    if (ViewCtrl::MainUIShow* show = ViewCtrl::MainUIShow::Instance())
        show->ChangeToExplore();
    else
        Engine::Log::Write("MainUICtrl: there is no MainUIShow to start a new game with");
    if (MusicCtrl* music = MusicCtrl::Instance()) music->AutoEnvSound();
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
    // The state changes before enterScene is raised, so the map's entry event plays with the game
    // already in Explore.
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
