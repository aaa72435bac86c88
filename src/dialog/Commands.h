#pragma once
// Commands: how parts outside the runner send the dialog to another section of the
// current event's script (the choice box, the backpack, mini-games, and the command
// lines that branch). Holds no data; a caller makes a fresh one for each call.

namespace Engine {
class SceneObject;
}

namespace System {

class Commands {
  public:
    // Moves `currentEvent` (an object with a DialogSet) to section `value` of its script
    // and hands that section to the runner; a section beyond the last keeps the previous
    // content. Changes nothing without the object, its DialogSet, or for a negative value.
    void ForceChangeEventIndexCommand(Engine::SceneObject* currentEvent, int value);
    // Restarts the runner on the content it holds from line 0, in Dialog, with "DialogUI"
    // and "DialogBox" shown; releases any hold. Does nothing without a runner.
    void ForceContinueDialogCommand();
};

}  // namespace System
