#pragma once
// ParentsCorner: the grown-up's settings behind a button a young child will not open by
// chance (the single instance of its type).
//
// At start it reads Settings.json (GameSettings) and applies it: the music's share
// (MusicCtrl.volumnRatio), the sounds' share (the ambient and interaction sources'
// gain), the read-aloud voice (on or off, its volume) and the text speed (the dialog
// box's typing time). Every change from the panel is applied at once and written back.
//
// The corner's button opens the panel only when held for `holdSeconds` (HoldBegin on
// its press, HoldEnd on its release); `holdFill` grows while it is held, so the grown-up
// sees it coming. "Start again" asks first (`askStartAgain`); its yes starts a new game.
//
// Sections: settings - the panel - holding the button - starting again.

#include "core/SingleTon.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "save/GameSettings.h"
#include "ui/DialogBoxShow.h"

class ParentsCorner : public Utility::SingleTon<ParentsCorner> {
    BB_COMPONENT(ParentsCorner)
  public:
    static constexpr float kVolumeStep = 0.2f;

    Engine::ObjectRef panel;                         // the settings panel (scene data)
    Engine::ObjectRef askStartAgain;                 // the start-again question
    Engine::ObjectRef holdFill;                      // grows from 0 to 1 across while held
    Engine::Ref<ViewCtrl::DialogBoxShow> dialogBox;  // whose typing time the speed sets
    Engine::Ref<Engine::Text> musicLabel, soundLabel, voiceLabel, readAloudLabel, speedLabel;
    float holdSeconds = 2;

    // ---- settings
    const Utility::GameSettings& Settings() const { return settings_; }
    // Puts `settings` in force and writes them to the data folder.
    void Change(const Utility::GameSettings& settings);
    // Reads the data folder's settings again (the defaults when there are none) and
    // applies them; a refused file is logged.
    void Restore();

    // ---- the panel (its buttons)
    void ChangeMusic(int steps);  // +1 / -1: a step of kVolumeStep
    void ChangeSounds(int steps);
    void ChangeVoice(int steps);
    void ToggleReadAloud();
    void ChangeTextSpeed(int steps);
    void ClosePanel();

    // ---- holding the button
    void HoldBegin();
    void HoldEnd();

    // ---- starting again
    void AskStartAgain();
    void ConfirmStartAgain();
    void CancelStartAgain();

  protected:
    void Start() override;
    void Update() override;

  private:
    void Apply();
    void ShowValues();

    Utility::GameSettings settings_;
    bool holding_ = false;
    float held_ = 0;
};
