#pragma once
// GameManager: the holder of the top-level game state and the scene switches
// every subsystem reads (the single instance of its type).

#include <functional>

#include "core/GameStates.h"
#include "core/SingleTon.h"

namespace System {

class GameManager : public Utility::SingleTon<GameManager> {
    BB_COMPONENT(GameManager)
  public:
    GameStates gameState = GameStates::Main;  // changed only by raising gameChangeState
    bool isDebuging = false;                  // scene switch; nothing reads it
    bool showComment = false;        // show the comment lines of dialog scripts like text lines
    bool needInteractSound = false;  // scene switch; nothing reads it

    // Handler of gameChangeState: gameState = obj. Nobody calls it directly.
    void ChangeState(GameStates obj);
    // True when the current state equals `state`.
    bool GameCurrentState(GameStates state) const;
    // Ends the application: marks the quit request that the frame loop reads after
    // each frame, and runs the quit hook when one is installed.
    void QuitGame();

    // True once QuitGame ran; the frame loop stops at the end of that frame.
    static bool QuitRequested();
    // Installs the function QuitGame runs (none: only the request is marked).
    static void SetQuitHook(std::function<void()> hook);
    // Forgets a quit request and the hook (a new run, or a test).
    static void ResetQuit();

  protected:
    // The single-instance step, then the subscription of ChangeState; made only here,
    // not again when the component becomes active once more.
    void Awake() override;
    // Removes the subscription made at creation.
    void OnDisable() override;
    // Also removes it for a duplicate destroyed before it ever became active.
    void OnDestroy() override;

  private:
    void Unsubscribe();
    bool subscribed_ = false;
};

}  // namespace System
