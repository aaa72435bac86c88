/*
 * Explores the story breadth first: it plays the actions open in each state and adds a node when a
 * play ends in a state not met before. PlayMoves restores the starting point, plays, captures what
 * the play left behind and hands it to Record, which files it as a node, an ending or a trouble.
 * Restoring writes only the files that differ, so onDisk_ has to match the data folder after each
 * play and each restore. Parent links let a route be put together again from launch.
 */
#include "app/WalkStory.h"

#include <chrono>
#include <deque>
#include <unordered_map>

#include "app/WalkSession.h"
#include "core/IDialog.h"
#include "dialog/DialogCtrl.h"

namespace App {

namespace {

constexpr int kFirstFrames = 5;  // the game's first frames before the child looks
constexpr int kSettle = 20;

// An action labelled X that was answered with A and then B becomes "X, A, B".
std::string MoveLabel(const WalkAction& action, const WalkPlay& play) {
    std::string label = action.Label();
    for (const WalkAnswer& a : play.answers) label += ", " + a.said;
    return label;
}

class Walker {
  public:
    // The child is built from the result's scripts and options, so both must be filled in before a
    // Walker is made.
    Walker(WalkSession& game, WalkResult& result)
        : game_(game),
          result_(result),
          child_(game, result.scripts, result.options.miniGames, result.options.maxFrames,
                 result.options.drawSeeds) {}

    void Run() {
        Launch();
        PlayMoves(-1, {WalkAction::Kind::NewGame, "", "", 0});
        std::size_t n = 0;
        // The node list is also the queue: plays append to it while the loop runs, so its size is
        // read again each turn. The bound limits states explored, not states found. With a bound
        // of 100 and 130 found, 30 stay unexplored and stoppedAtBound is true; with exactly 100
        // found it is false.
        for (; n < result_.nodes.size() && n < result_.options.maxStates; ++n)
            Explore(static_cast<int>(n));
        result_.stoppedAtBound = n < result_.nodes.size();
    }

  private:
    // The notice agreed: the main menu, as the game shows it after launch.
    void Launch() {
        ReplayStep seed;
        seed.kind = ReplayStep::Kind::Seed;
        seed.seed = result_.options.seed;
        game_.Play(seed);
        game_.Wait(kFirstFrames);
        game_.Wait(kSettle);
        if (Engine::SceneObject* agree = game_.Scene().Find("Canvas/PrivacyNotice/同意"))
            game_.Tap(WalkSession::OnScreen(*agree));
        game_.Wait(kSettle);
        // Taking the steps here closes the launch part, so the steps of the first node begin after
        // it and RouteTo can put the two together. The waits of 5 and 20 frames above are merged
        // into one of 25.
        result_.launch = game_.Take();
        launch_ = CaptureContext(game_);
    }

    // Back to where node `from` was (-1: the main menu of a fresh launch).
    void Restore(int from) {
        if (from < 0) {
            // The dialog is reset before the runner returns to the main menu, so nothing of the
            // last play is still running there.
            if (System::IDialog* dialog = System::Dialog()) dialog->Reset();
            if (ViewCtrl::DialogCtrl* runner = ViewCtrl::DialogCtrl::Instance()) runner->ToMain();
            RestoreContext(game_, launch_, onDisk_);
        } else {
            const WalkNode& node = result_.nodes[from];
            RestoreState(game_, node.state);
            RestoreContext(game_, node.context, onDisk_);
        }
        // RestoreContext has just brought the folder to these files; the next restore compares
        // against them.
        onDisk_ = from < 0 ? launch_.files : result_.nodes[from].context.files;
    }

    void Explore(int n) {
        // The actions are read from the restored screen and listed in full before the first is
        // played, since a play changes that screen. PlayMoves restores the node again for each.
        Restore(n);
        const std::vector<WalkAction> actions = child_.Actions();
        for (const WalkAction& action : actions) PlayMoves(n, action);
        result_.nodes[n].explored = true;
    }

    // Plays `action` from node `from` with every branching answer, each from the node.
    void PlayMoves(int from, const WalkAction& action) {
        // Starts with one empty sequence, which leaves the choice at each question to the child.
        // Further sequences join the queue as questions turn up.
        std::deque<std::vector<WalkAnswer>> pending{{}};
        for (int plays = 0; !pending.empty() && plays < result_.options.maxPlays; ++plays) {
            std::vector<WalkAnswer> answers = std::move(pending.front());
            pending.pop_front();
            Restore(from);
            WalkPlay play = child_.Play(action, answers);
            // Taken before Record, because Arrive stores context_ in a new node and the next
            // Restore needs the files as they are now.
            context_ = CaptureContext(game_);  // the play may have saved
            onDisk_ = context_.files;
            ++result_.plays;
            result_.frames += play.frames;
            // Every other answer to each question this play asked first.
            for (std::size_t q = answers.size(); q < play.answers.size(); ++q)
                for (int other = 1; other < play.answers[q].offered; ++other) {
                    // Keeps the answers before question q and changes the one at q; choice 0 is
                    // taken as the one just played. A first question with 3 choices queues [1] and
                    // [2]. If [1] then leads to a question with 2 choices, [1, 1] is queued.
                    // Questions inside the given prefix are skipped, so no sequence is queued
                    // twice.
                    std::vector<WalkAnswer> next(play.answers.begin(), play.answers.begin() + q);
                    next.push_back(play.answers[q]);
                    next.back().chosen = other;
                    pending.push_back(std::move(next));
                }
            Record(from, action, std::move(play));
        }
        // One trouble stands for all the sequences left over, and it has no steps because none of
        // them was played.
        if (!pending.empty()) {
            WalkTrouble t{WalkTrouble::Kind::Stuck,
                          from,
                          action.Label(),
                          "more answer sequences than the bound of " +
                              std::to_string(result_.options.maxPlays) +
                              " plays; the rest were not tried",
                          {}};
            result_.troubles.push_back(std::move(t));
        }
    }

    void Record(int from, const WalkAction& action, WalkPlay play) {
        // Sections count as reached however the play ended, and faults are reported besides its
        // end. The steps are copied for each fault because the switch below may move them away.
        for (const auto& [event, section] : play.sections) result_.reached[event].insert(section);
        const std::string label = MoveLabel(action, play);
        for (const std::string& fault : play.faults)
            result_.troubles.push_back({WalkTrouble::Kind::Fault, from, label, fault, play.steps});
        switch (play.end) {
            case WalkPlay::End::Exploring:
                return Arrive(from, label, std::move(play));
            case WalkPlay::End::Ending:
                // A play from the main menu has no node to flag. An ending adds no node either, so
                // nothing is explored beyond it.
                if (from >= 0) result_.nodes[from].endsByCommand = true;
                result_.endings.push_back({from, label, std::move(play.steps)});
                return;
            case WalkPlay::End::Froze:
                result_.troubles.push_back(
                    {WalkTrouble::Kind::Froze, from, label, play.why, std::move(play.steps)});
                return;
            case WalkPlay::End::Stuck:
                result_.troubles.push_back(
                    {WalkTrouble::Kind::Stuck, from, label, play.why, std::move(play.steps)});
                return;
            case WalkPlay::End::Threw:
                result_.troubles.push_back(
                    {WalkTrouble::Kind::Threw, from, label, play.why, std::move(play.steps)});
                return;
        }
    }

    void Arrive(int from, const std::string& label, WalkPlay play) {
        WalkState state = CaptureState(game_);
        std::string key = state.Key();
        auto found = index_.find(key);
        int to;
        // For a state already known only the link is added. The first route to it stays, and this
        // play's steps are dropped.
        if (found != index_.end()) {
            to = found->second;
        } else {
            to = static_cast<int>(result_.nodes.size());
            WalkNode node;
            // Reads the to-do text before the next line moves the state away; the key was made
            // earlier for the same reason.
            node.end = result_.scripts.endToDos.count(state.toDo) > 0;
            node.state = std::move(state);
            node.context = context_;
            node.parent = from;
            node.move = label;
            node.steps = std::move(play.steps);
            node.tail = std::move(play.tail);
            node.depth = from < 0 ? 0 : result_.nodes[from].depth + 1;
            result_.nodes.push_back(std::move(node));
            index_.emplace(std::move(key), to);
        }
        // Indexed again after the append, which may have moved the nodes in memory. The set keeps
        // one link even when several moves lead to the same state.
        if (from >= 0) result_.nodes[from].next.insert(to);
    }

    WalkSession& game_;
    WalkResult& result_;
    WalkChild child_;
    // State key to position in the result's nodes.
    std::unordered_map<std::string, int> index_;
    WalkContext::Files onDisk_;  // what the data folder holds now
    WalkContext context_;        // what the last play left behind
    WalkContext launch_;         // the main menu after launch
};

}  // namespace

// Climbs from the node to the root and then adds the steps in reverse. For node 5 with parent 2,
// whose parent is 0, the chain is 5, 2, 0 and the route is launch, then the steps of 0, 2 and 5. A
// negative `n` gives the launch alone.
std::vector<ReplayStep> WalkResult::RouteTo(int n) const {
    std::vector<int> chain;
    for (int at = n; at >= 0; at = nodes[at].parent) chain.push_back(at);
    std::vector<ReplayStep> route = launch;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        route.insert(route.end(), nodes[*it].steps.begin(), nodes[*it].steps.end());
    return route;
}

std::vector<std::string> WalkResult::MovesTo(int n) const {
    std::vector<std::string> moves;
    for (int at = n; at >= 0; at = nodes[at].parent) moves.insert(moves.begin(), nodes[at].move);
    return moves;
}

WalkResult WalkStory(const std::filesystem::path& pack, const WalkOptions& options) {
    WalkResult result;
    result.options = options;
    const auto began = std::chrono::steady_clock::now();
    WalkSession game(pack);
    // On failure the result carries the options and the reason, `loaded` is not set and no time is
    // noted.
    if (!game.Loaded()) {
        result.loadProblems = game.Problems();
        return result;
    }
    result.loaded = true;
    result.scripts = WalkScripts::Read(game.Pack());
    // The walker holds references to `game` and `result` and is gone at the end of this statement,
    // before either of them.
    Walker(game, result).Run();
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

}  // namespace App
