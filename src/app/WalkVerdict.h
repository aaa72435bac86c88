#pragma once
// What a story walk proves: whether the story can always be finished.
//
// The end is a state whose to-do the pack marks as the end (@ 终点) or a move that plays
// the ending command. A dead end is a set of states the child can move among but never
// leave, none of which is the end and from none of which the end can be reached (one
// state from which no move changes anything is the smallest). Each is named by the
// state the walk met first, with the move that led there and the section each event of
// that map plays next. States left unexplored at the bound count as maybe reaching
// the end, so the bound never makes a dead end.

#include <string>
#include <utility>
#include <vector>

#include "app/WalkStory.h"

namespace App {

struct WalkDeadEnd {
    int node = -1;      // the state met first
    int states = 0;     // how many states it holds
    std::string where;  // the move into it and what the events play there
};

struct WalkVerdict {
    std::vector<WalkDeadEnd> deadEnds;
    int endNode = -1;        // the state of the end reached in the fewest moves, or
    int endEnding = -1;      // the ending command's play (index in endings) when fewer
    bool endMarked = false;  // the pack marks an end (a to-do or the ending command)
    std::vector<std::pair<std::string, int>> unreached;  // (event, section), not marked

    bool EndReached() const { return endNode >= 0 || endEnding >= 0; }
    // 0 when the story can always be finished and nothing went wrong, else 1.
    int ExitCode(const WalkResult& walk) const;
};

WalkVerdict Judge(const WalkResult& walk);

}  // namespace App
