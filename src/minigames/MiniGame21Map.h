#pragma once
// MiniGame21Map, game 21: the hospital map puzzle. The pieces of the map lie scattered at
// random (the engine's seeded random source, so a replay comes out the same); the child
// drags each onto its place, where it snaps in. When every piece lies on its place the
// game is won. The single instance of its type, so that the pieces reach it.
//
// DragMapFragment, on each piece: a press picks the piece up (it comes to the top and
// follows the pointer), a release puts it down and checks it against its place.
//
// Nothing is lost and nothing sticks: a piece lets go as soon as the pointer is up,
// wherever the release happened; it is put down wholly on the screen; and a piece that
// snaps into its place pushes out to the scatter area any loose piece lying under it.

#include <vector>

#include "core/SingleTon.h"
#include "engine/Handle.h"
#include "engine/PointerEvent.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame21Map : public Utility::SingleTon<MiniGame21Map, MiniGameBase> {
    BB_COMPONENT(MiniGame21Map)
  public:
    std::vector<Engine::ObjectRef> rightPoses;  // the places (for the author; not read)
    std::vector<Engine::ObjectRef> maps;        // the pieces
    std::vector<Engine::ObjectRef>
        randomPoses;  // scatter area: x between 0 and 1, y between 2 and 3
    // Per piece, whether it lies on its place: one false per piece at each activation.
    std::vector<bool> matchBools;

    // Wins the game when every piece lies on its place (once).
    void CheckAllMatch();
    // Marks piece `index` placed or not; an index of no piece is logged and ignored.
    void SetMatch(int index, bool matched);
    // A place drawn at random in the scatter area, canvas pixels, bounds included.
    Engine::Vec2 ScatterPoint() const;

  protected:
    GameEnd EndRule() const override;
    // Scatters the pieces.
    void OnEnable() override;
};

class DragMapFragment : public Engine::Component, public Engine::PointerHandler {
    BB_COMPONENT(DragMapFragment)
  public:
    bool isDrag = false;            // the piece follows the pointer
    Engine::ObjectRef theMatchPos;  // its place
    float gap = 20;                 // capture distance on each axis, canvas pixels
    int matchIndex = 0;             // its entry in the game's matchBools

    // Picks the piece up (a press on it); nothing once the game has ended.
    void FollowMouse();
    // Puts it down where the pointer is and checks it (a release).
    void DropMouse();
    // Snaps the piece onto its place when it lies within `gap` of it on both axes, and
    // tells the game whether it is placed.
    void CheckIfRight();

    bool HandlesPointer(Engine::PointerNotification notification) const override;
    void OnPointer(const Engine::PointerEvent& event) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void KeepOnScreen();
    void PushOutLoosePieces();
};

}  // namespace ViewCtrl::MiniGames
