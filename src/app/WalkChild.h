#pragma once
// WalkChild: a sensible child at the walker's game. From a state where the game is
// exploring it lists what can be done (tap an event, open the whole map, drag a held
// item onto an event) and plays one of those moves to its end: it reads every line on
// with a tap, answers each box, waits out a dark screen, has a mini-game played by the
// hook, and goes on until the game is exploring again with nothing open.
//
// Answers that branch the story (the option of a choice, the item presented or giving
// up) are taken from a list, one per question in the order they come; past its end the
// first answer is taken. The play says how many answers each question offered, so the
// walker can play the move again with every other answer.
//
// Everything goes through the session's replay steps, so a play can be written out as
// a replay.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Replay.h"
#include "app/WalkMiniGame.h"
#include "app/WalkScripts.h"

namespace App {

class WalkSession;

struct WalkAction {
    enum class Kind { NewGame, Tap, WholeMap, Drag };
    Kind kind = Kind::Tap;
    std::string event;  // Tap, Drag: the event object's name
    std::string item;   // Drag: the item record's name
    int itemIndex = 0;  // Drag: its place in the backpack

    std::string Label() const;
};

// One branching question and the answer given. A mini-game whose outcome is drawn asks
// one too: 0 takes the draw as it falls, k seeds the random numbers with the k-th draw
// seed right before the step during which the game began (`drawStep`, counted in the
// play), so every outcome is tried and the route still replays what was drawn.
struct WalkAnswer {
    int chosen = 0;
    int offered = 1;
    std::string said;   // what was answered, for people: "choice 给小熊一个抱抱"
    int drawStep = -1;  // a drawn game's question: the step it began in
};

struct WalkPlay {
    enum class End {
        Exploring,  // the game explores again with nothing open
        Ending,     // the ending command was played (the game went back to the menu)
        Froze,      // the game never came back to exploring within the frame bound
        Stuck,      // something on the screen the child cannot answer
        Threw,      // a frame threw
    };
    End end = End::Exploring;
    std::string why;                                 // for Froze, Stuck and Threw
    std::vector<WalkAnswer> answers;                 // in the order asked
    std::vector<ReplayStep> steps;                   // the input played
    std::set<std::pair<std::string, int>> sections;  // (event, section) played
    std::vector<std::string> faults;                 // the runner's reports of a broken script
    std::vector<std::string> tail;                   // the last lines the game logged
    long frames = 0;
};

class WalkChild {
  public:
    WalkChild(WalkSession& game, const WalkScripts& scripts, MiniGamePlayer miniGames,
              long frameBound, std::vector<std::uint32_t> drawSeeds);

    // The moves from the game as it is now (exploring).
    std::vector<WalkAction> Actions();
    // Plays `action` from the game as it is now, answering with `answers` (the answers of
    // an earlier play of the same move, with the chosen ones changed).
    WalkPlay Play(const WalkAction& action, const std::vector<WalkAnswer>& answers);

  private:
    struct Run;
    // Answers 新游戏's question (a saved game is there) with 重新开始, when it is asked.
    void AnswerTheNewGameQuestion();
    void Begin(Run& run, const WalkAction& action);
    // One step towards exploring; false when the play is over.
    bool Step(Run& run);
    bool Settled() const;
    void Answer(Run& run, Engine::SceneObject& box);
    void Present(Run& run);
    void Select(int itemIndex);
    void Note(Run& run);
    void AskTheDraw(Run& run, const Engine::SceneObject& game);
    std::vector<Engine::SceneObject*> Boxes() const;
    std::vector<Engine::SceneObject*> MiniGames() const;

    WalkSession& game_;
    const WalkScripts& scripts_;
    MiniGamePlayer miniGames_;
    long frameBound_;
    std::vector<std::uint32_t> drawSeeds_;
};

}  // namespace App
