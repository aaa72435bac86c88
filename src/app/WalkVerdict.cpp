/*
 * Judges a finished walk by its graph of states. Judge searches backwards from the ends for the
 * states that can still reach one, groups the rest into strongly connected parts, and reports the
 * parts that no move leaves as dead ends. It then picks the shortest way to an end and lists
 * sections no play reached. Node numbers index the working vectors, so each entry of `next` must
 * be a valid index into `nodes`.
 */
#include "app/WalkVerdict.h"

#include <algorithm>
#include <functional>

#include "model/EventData.h"
#include "save/SaveJson.h"

namespace App {

namespace {

// The states from which the end can be reached (or that were never explored).
std::vector<bool> ReachEnd(const WalkResult& walk) {
    const std::size_t n = walk.nodes.size();
    // into[j] holds the states with a move to j, so the search runs against the moves: with 0 -> 1
    // -> 2 and 2 the end, it marks 2, then 1, then 0.
    std::vector<std::vector<int>> into(n);
    for (std::size_t i = 0; i < n; ++i)
        for (int j : walk.nodes[i].next) into[j].push_back(static_cast<int>(i));
    std::vector<bool> reach(n, false);
    std::vector<int> todo;
    for (std::size_t i = 0; i < n; ++i) {
        const WalkNode& node = walk.nodes[i];
        if (node.end || node.endsByCommand || !node.explored) {
            reach[i] = true;
            todo.push_back(static_cast<int>(i));
        }
    }
    while (!todo.empty()) {
        int at = todo.back();
        todo.pop_back();
        for (int from : into[at])
            if (!reach[from]) {
                // Marked before it is queued, so no state is queued twice and cycles end.
                reach[from] = true;
                todo.push_back(from);
            }
    }
    return reach;
}

// The strongly connected parts of the states that cannot reach the end (Tarjan), each
// as its states in order of discovery.
std::vector<std::vector<int>> Parts(const WalkResult& walk, const std::vector<bool>& reach) {
    const int n = static_cast<int>(walk.nodes.size());
    std::vector<int> index(n, -1), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<int> stack;
    std::vector<std::vector<int>> parts;
    int counter = 0;
    // Recursive: the call depth can grow to the longest chain of stuck states.
    std::function<void(int)> visit = [&](int v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack[v] = true;
        for (int w : walk.nodes[v].next) {
            if (reach[w]) continue;
            if (index[w] < 0) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack[w]) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        // Only the first-visited state of a part pops it. For 3 -> 4 -> 3 the indexes are 0 and 1;
        // low[4] drops to 0, so 4 returns here and 3 pops both.
        if (low[v] != index[v]) return;
        std::vector<int> part;
        for (int w = -1; w != v;) {
            w = stack.back();
            stack.pop_back();
            onStack[w] = false;
            part.push_back(w);
        }
        // Judge needs this order for its binary search and for front() to be the lowest node.
        std::sort(part.begin(), part.end());
        parts.push_back(std::move(part));
    };
    for (int v = 0; v < n; ++v)
        if (!reach[v] && index[v] < 0) visit(v);
    return parts;
}

// The move into `node` and the section each event of its map plays next.
std::string Where(const WalkResult& walk, int node) {
    const WalkNode& at = walk.nodes[node];
    std::string where =
        "after \"" + at.move + "\" on " + at.state.map + ", to-do \"" + at.state.toDo + "\"; there";
    for (std::size_t i = 0; i < walk.scripts.events.size() && i < at.state.events.size(); ++i) {
        Model::EventSaveData saved;
        if (Utility::SaveJson::Read(at.state.events[i], saved)) continue;
        const std::string& name = walk.scripts.events[i].event;
        // The underscore keeps map "a1" from matching events of "a10".
        const bool onMap =
            name.rfind(at.state.map + "_", 0) == 0 || saved.posID.rfind(at.state.map + "_", 0) == 0;
        if (onMap && !saved.isHide)
            where += " " + name + " plays section " + std::to_string(saved.eventIndex) + ",";
    }
    where.back() = where.back() == ',' ? '.' : where.back();
    return where;
}

}  // namespace

WalkVerdict Judge(const WalkResult& walk) {
    WalkVerdict verdict;
    verdict.endMarked = !walk.scripts.endToDos.empty() || walk.scripts.endingCommand;
    const std::vector<bool> reach = ReachEnd(walk);
    for (const std::vector<int>& part : Parts(walk, reach)) {
        // A move out of a part can only lead to another stuck part, or ReachEnd would have marked
        // this one; the dead end then lies further on.
        bool closed = true;
        for (int v : part)
            for (int w : walk.nodes[v].next)
                if (!std::binary_search(part.begin(), part.end(), w)) closed = false;
        if (!closed) continue;
        verdict.deadEnds.push_back(
            {part.front(), static_cast<int>(part.size()), Where(walk, part.front())});
    }
    std::sort(verdict.deadEnds.begin(), verdict.deadEnds.end(),
              [](const WalkDeadEnd& a, const WalkDeadEnd& b) { return a.node < b.node; });

    int best = -1;
    for (std::size_t i = 0; i < walk.nodes.size(); ++i)
        if (walk.nodes[i].end && (best < 0 || walk.nodes[i].depth < best)) {
            best = walk.nodes[i].depth;
            verdict.endNode = static_cast<int>(i);
        }
    for (std::size_t i = 0; i < walk.endings.size(); ++i) {
        const int from = walk.endings[i].from;
        const int depth = from < 0 ? 0 : walk.nodes[from].depth + 1;
        // The ending move itself counts: an ending from depth 3 scores 4 and replaces an end state
        // at depth 5. A tie keeps the end state, so at most one of endNode and endEnding is set.
        if (best < 0 || depth < best) {
            best = depth;
            verdict.endNode = -1;
            verdict.endEnding = static_cast<int>(i);
        }
    }

    for (const WalkScript& script : walk.scripts.events) {
        auto played = walk.reached.find(script.event);
        for (int s = 0; s < static_cast<int>(script.sections.size()); ++s) {
            // An event missing from `reached` has all its unmarked sections listed.
            const bool was = played != walk.reached.end() && played->second.count(s);
            if (!was && !script.neverPlayed.count(s))
                verdict.unreached.emplace_back(script.event, s);
        }
    }
    return verdict;
}

int WalkVerdict::ExitCode(const WalkResult& walk) const {
    // Unreached sections do not affect the exit code.
    const bool sound =
        deadEnds.empty() && walk.troubles.empty() && !walk.stoppedAtBound && EndReached();
    return sound ? 0 : 1;
}

}  // namespace App
