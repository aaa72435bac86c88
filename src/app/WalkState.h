#pragma once
// A state of the story, as the walker keeps it: what a save would write (the saved half
// of every record, written by the save code's own JSON writer, and the to-do text and
// the player profile) and the map shown. Two moments with the same state play on alike,
// so the walker visits each once; it goes back to one by reading that form into the
// records, the way a continue does, instead of playing the route again.
//
// What the route to a state also leaves behind, and the next move can see, travels with
// it (WalkContext): the files of the data folder (a 继续 after 首页 reads them) and
// which item the backpack's slot shows.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace App {

class WalkSession;

struct WalkState {
    std::vector<std::string> events, items, toDos, achievements, badges;  // in pool order
    std::string triggers;
    std::string player;
    std::string toDo;  // the task panel's text
    std::string map;   // the map shown ("s07": the whole map)

    // One text that differs exactly when two states differ.
    std::string Key() const;
};

struct WalkContext {
    using Files = std::map<std::string, std::string>;  // relative path -> bytes
    Files files;                                       // the data folder
    int shownItem = 0;                                 // the backpack slot's index
    bool mapButton = false;  // the go-to-map button is shown (a script opens it)
    // The random numbers where the route left them, so a mini-game played from here draws
    // what the route's replay will draw (empty: left as they are).
    std::string random;
};

// The state the game is in now. Meant while exploring (nothing open, no dialog).
WalkState CaptureState(WalkSession& game);
// Puts the game back into `state`: the runner reset, Explore, the saved halves read back
// into the records, the to-do text into the task panel, the backpack rebuilt, then the
// refreshes a continue makes and the map shown.
void RestoreState(WalkSession& game, const WalkState& state);

WalkContext CaptureContext(WalkSession& game);
// The data folder, which holds `onDisk`, made to hold exactly `context.files`; the
// slot's item, the map button and the random numbers as they were.
void RestoreContext(WalkSession& game, const WalkContext& context,
                    const WalkContext::Files& onDisk);

}  // namespace App
