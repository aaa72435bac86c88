#pragma once
// The story walk: plays a pack's story from a new game and visits, breadth first, every
// distinct state between dialogs (WalkState.h), trying every move from each with every
// branching answer (WalkChild.h). What it finds is a graph of states and the plays that
// did not come back to exploring; WalkVerdict.h reads the verdict off it.
//
//     WalkOptions options;
//     WalkResult walk = WalkStory("content", options);

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/WalkChild.h"
#include "app/WalkMiniGame.h"
#include "app/WalkScripts.h"
#include "app/WalkState.h"

namespace App {

struct WalkOptions {
    std::size_t maxStates = 6000;  // states kept; the walk stops exploring at this many
    long maxFrames = 30000;        // frames one move may take before its dialog counts as frozen
    int maxPlays = 64;             // plays of one move (answer sequences) from one state
    MiniGamePlayer miniGames = SolverPlayer();
    std::uint32_t seed = 1;  // the random numbers' seed at launch (a route starts with it)
    // Tried before a mini-game whose outcome is drawn, besides the draw as it falls;
    // between them they draw every outcome of the shipped games.
    std::vector<std::uint32_t> drawSeeds = {1, 6};
};

// One state between dialogs and how the walk first came to it.
struct WalkNode {
    WalkState state;
    WalkContext context;
    int parent = -1;                // the node it was first reached from; -1 for the start
    std::string move;               // the move from there, with its answers
    std::vector<ReplayStep> steps;  // the input of that move
    std::vector<std::string> tail;  // the last lines the game logged in that move
    int depth = 0;                  // moves from the start
    bool end = false;               // its to-do is one the pack marks as the end
    bool explored = false;          // every move from it was tried
    std::set<int> next;             // the states its moves lead to (itself included)
    bool endsByCommand = false;     // a move from it plays the ending command
};

// A play that did not end in a state: it froze, met something it cannot answer, threw,
// or the runner reported a broken script on the way.
struct WalkTrouble {
    enum class Kind { Froze, Stuck, Threw, Fault };
    Kind kind = Kind::Fault;
    int from = -1;  // the node it was played from
    std::string move;
    std::string why;
    std::vector<ReplayStep> steps;
};

// The ending command played: the shortest such play.
struct WalkEnding {
    int from = -1;
    std::string move;
    std::vector<ReplayStep> steps;
};

struct WalkResult {
    bool loaded = false;
    std::string loadProblems;
    WalkScripts scripts;
    std::vector<ReplayStep> launch;  // from launch to the main menu: the notice agreed
    std::vector<WalkNode> nodes;     // node 0 is the first state of a new game
    std::vector<WalkTrouble> troubles;
    std::vector<WalkEnding> endings;
    std::map<std::string, std::set<int>> reached;  // event -> sections played
    bool stoppedAtBound = false;                   // states were left unexplored
    long plays = 0;
    long frames = 0;
    double seconds = 0;
    WalkOptions options;

    // The input from launch to node `n` (the start: launch and the new game).
    std::vector<ReplayStep> RouteTo(int n) const;
    // The moves that lead there, for people.
    std::vector<std::string> MovesTo(int n) const;
};

WalkResult WalkStory(const std::filesystem::path& pack, const WalkOptions& options);

}  // namespace App
