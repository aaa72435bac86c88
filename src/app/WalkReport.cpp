/*
 * Turns a walk and its verdict into replay files and then into a report, as text or JSON. Each
 * route is rebuilt by following parent links from a node back to the first one, then written out
 * and remembered by its path. The two printers look those paths up by position, so the routes they
 * are given must come from WriteRoutes with the same walk and verdict.
 */
#include "app/WalkReport.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/DataFolder.h"

// Sections: route files - the report - JSON.

namespace App {

namespace fs = std::filesystem;

namespace {

// The word is used in the route's file name as well as in both reports, so changing one changes
// all three.
const char* KindName(WalkTrouble::Kind kind) {
    switch (kind) {
        case WalkTrouble::Kind::Froze:
            return "froze";
        case WalkTrouble::Kind::Stuck:
            return "stuck";
        case WalkTrouble::Kind::Threw:
            return "threw";
        case WalkTrouble::Kind::Fault:
            return "fault";
    }
    return "";
}

// A stream's default format gives up to six significant digits and no trailing zeros: 0.5 stays
// "0.5", where std::to_string would give "0.500000", and 1234.567 becomes "1234.57".
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The replay from launch to node `n` and then `last` (a move that ended elsewhere), with
// each move named in a comment.
std::string RouteText(const WalkResult& walk, const std::string& title, int n,
                      const std::string& lastMove, const std::vector<ReplayStep>& last) {
    std::string text = "# brave-bear walk: " + title + "\n# launch: agree to the notice\n" +
                       ReplayText(walk.launch);
    // Parent links lead backwards, so each node goes in at the front to leave the oldest first: if
    // 7 has parent 3, 3 has parent 0 and 0 has parent -1, the chain is 0, 3, 7. A negative `n`
    // gives an empty chain, and the route is then the launch plus the last move.
    std::vector<int> chain;
    for (int at = n; at >= 0; at = walk.nodes[at].parent) chain.insert(chain.begin(), at);
    for (int at : chain)
        text += "# " + walk.nodes[at].move + "\n" + ReplayText(walk.nodes[at].steps);
    // An empty `lastMove` leaves `last` out as well, so a route to a node ends with that node's
    // own steps.
    if (!lastMove.empty()) text += "# " + lastMove + "\n" + ReplayText(last);
    return text;
}

}  // namespace

// ---- route files ------------------------------------------------------------------------

std::string ReplayText(const std::vector<ReplayStep>& steps) {
    std::string text;
    // One line for each step, a word and then its arguments: a wait of 20 frames gives "wait 20".
    for (const ReplayStep& s : steps) {
        switch (s.kind) {
            case ReplayStep::Kind::Wait:
                text += "wait " + std::to_string(s.frames);
                break;
            case ReplayStep::Kind::Tap:
                text += "tap " + Number(s.at.x) + " " + Number(s.at.y);
                break;
            case ReplayStep::Kind::TapOn:
                // The text goes out unquoted. The mini-game player taps by path only when the path
                // has no space, tab or #, and by position otherwise.
                text += "tap-on " + s.text;
                break;
            case ReplayStep::Kind::Press:
                text += "press " + Number(s.at.x) + " " + Number(s.at.y);
                break;
            case ReplayStep::Kind::Move:
                text += "move " + Number(s.at.x) + " " + Number(s.at.y);
                break;
            case ReplayStep::Kind::Release:
                text += "release";
                break;
            case ReplayStep::Kind::Key:
                text += "key " + s.text;
                break;
            case ReplayStep::Kind::Type:
                text += "type " + s.text;
                break;
            case ReplayStep::Kind::Screenshot:
                text += "screenshot " + s.text;
                break;
            case ReplayStep::Kind::Seed:
                text += "seed " + std::to_string(s.seed);
                break;
        }
        text += "\n";
    }
    return text;
}

WalkRoutes WriteRoutes(const WalkResult& walk, const WalkVerdict& verdict, const fs::path& folder) {
    WalkRoutes routes;
    routes.folder = folder;
    std::error_code ec;
    // The error_code form reports a failure without throwing. The code is not read, so a folder
    // that could not be made is left for the writes below to run into.
    fs::create_directories(folder, ec);
    auto write = [&](const std::string& name, const std::string& text) -> std::string {
        fs::path file = folder / name;
        // A failed write gives an empty path and the remaining routes are still tried; with
        // several failures `error` holds the last one.
        if (auto failed = Engine::AtomicWrite(file, text)) {
            routes.error = *failed;
            return "";
        }
        return file.string();
    };
    // A node where the end is reached comes before a played ending, and PrintReport tests them in
    // the same order. With neither, no end.replay is written.
    if (verdict.endNode >= 0) {
        routes.end = write("end.replay", RouteText(walk, "the shortest route to the end",
                                                   verdict.endNode, "", {}));
    } else if (verdict.endEnding >= 0) {
        const WalkEnding& e = walk.endings[verdict.endEnding];
        // An ending is no node of its own, so its route goes to the node it was played from and
        // adds the ending move's steps.
        routes.end = write("end.replay", RouteText(walk, "the shortest route to the end", e.from,
                                                   e.move, e.steps));
    }
    // One entry is pushed for each dead end, an empty one if the write failed, which keeps the
    // index equal to the one in `verdict.deadEnds`.
    for (std::size_t i = 0; i < verdict.deadEnds.size(); ++i)
        routes.deadEnds.push_back(write(
            "dead-end-" + std::to_string(i + 1) + ".replay",
            RouteText(walk, "dead end " + std::to_string(i + 1) + ": " + verdict.deadEnds[i].where,
                      verdict.deadEnds[i].node, "", {})));
    // The number is the place among all troubles, not within a kind: a freeze followed by a stuck
    // move gives froze-1.replay and stuck-2.replay, matching the numbers in the text report.
    for (std::size_t i = 0; i < walk.troubles.size(); ++i) {
        const WalkTrouble& t = walk.troubles[i];
        routes.troubles.push_back(
            write(std::string(KindName(t.kind)) + "-" + std::to_string(i + 1) + ".replay",
                  RouteText(walk, std::string(KindName(t.kind)) + ": " + t.why, t.from, t.move,
                            t.steps)));
    }
    return routes;
}

// ---- the report -------------------------------------------------------------------------

void PrintReport(std::ostream& out, const std::string& pack, const WalkResult& walk,
                 const WalkVerdict& verdict, const WalkRoutes& routes) {
    // A walk timed at zero seconds reports a rate of 0 instead of dividing by zero.
    const double perSecond = walk.seconds > 0 ? walk.nodes.size() / walk.seconds : 0;
    out << "walk " << pack << ": " << walk.nodes.size() << " states (bound "
        << walk.options.maxStates << "), " << walk.plays << " plays, " << walk.frames
        << " frames (bound " << walk.options.maxFrames << " a move) in " << Number(walk.seconds)
        << " s, " << static_cast<long>(perSecond) << " states/s\n";
    // With a bound of 1000 and 1012 states this prints 12. The subtraction is unsigned, so it
    // relies on the flag being set only when there are at least `maxStates` nodes.
    if (walk.stoppedAtBound)
        out << "stopped at the bound: " << walk.nodes.size() - walk.options.maxStates
            << " states were not explored (a cycle of states or a huge story)\n";

    out << "sections:\n";
    for (const WalkScript& script : walk.scripts.events) {
        // An event with no entry had no section played, so all its sections count as not reached.
        auto played = walk.reached.find(script.event);
        std::string reached, never;
        for (int s = 0; s < static_cast<int>(script.sections.size()); ++s) {
            // The reference picks the list, and comparing addresses below tells which one it was.
            // A section marked as never played is dropped only if it was indeed not played. With
            // four sections, 0 and 2 played and 3 marked, the line reads "reached 0 2; never
            // reached 1".
            std::string& list =
                played != walk.reached.end() && played->second.count(s) ? reached : never;
            if (&list == &never && script.neverPlayed.count(s)) continue;
            list += ' ';
            list += std::to_string(s);
        }
        out << "  " << script.event << ": reached" << (reached.empty() ? " none" : reached);
        if (!never.empty()) out << "; never reached" << never;
        out << "\n";
    }

    if (!verdict.endMarked)
        out << "the end: the pack marks none (no @ " << kEndMark << " to-do, no >结局)\n";
    else if (verdict.endNode >= 0)
        out << "the end: reached in " << walk.nodes[verdict.endNode].depth + 1 << " moves, route "
            << routes.end << "\n";
    else if (verdict.endEnding >= 0)
        out << "the end: the ending played, route " << routes.end << "\n";
    else
        out << "the end: never reached\n";

    out << "dead ends: " << (verdict.deadEnds.empty() ? "none" : "") << "\n";
    for (std::size_t i = 0; i < verdict.deadEnds.size(); ++i)
        out << "  " << i + 1 << ". " << verdict.deadEnds[i].states << " state"
            << (verdict.deadEnds[i].states == 1 ? "" : "s") << " " << verdict.deadEnds[i].where
            << "\n     route " << routes.deadEnds[i] << "\n";
    out << "troubles: " << (walk.troubles.empty() ? "none" : "") << "\n";
    for (std::size_t i = 0; i < walk.troubles.size(); ++i) {
        const WalkTrouble& t = walk.troubles[i];
        out << "  " << i + 1 << ". " << KindName(t.kind) << " at \"" << t.move << "\": " << t.why
            << "\n     route " << routes.troubles[i] << "\n";
    }
    if (!routes.error.empty()) out << "routes not written: " << routes.error << "\n";
    out << "routes in " << routes.folder.string() << "\n";
}

// ---- JSON -------------------------------------------------------------------------------

void PrintJson(std::ostream& out, const std::string& pack, const WalkResult& walk,
               const WalkVerdict& verdict, const WalkRoutes& routes) {
    using Json = nlohmann::ordered_json;
    // ordered_json keeps keys in the order they are added, so the order of the assignments below
    // is the order in the output.
    Json j;
    j["pack"] = pack;
    j["states"] = walk.nodes.size();
    j["stateBound"] = walk.options.maxStates;
    j["frameBound"] = walk.options.maxFrames;
    j["stoppedAtBound"] = walk.stoppedAtBound;
    j["plays"] = walk.plays;
    j["frames"] = walk.frames;
    j["seconds"] = walk.seconds;
    j["statesPerSecond"] = walk.seconds > 0 ? walk.nodes.size() / walk.seconds : 0;
    Json sections = Json::array();
    for (const WalkScript& script : walk.scripts.events) {
        // Json::array() makes an empty list print as [], where a default Json would print null.
        Json reached = Json::array(), never = Json::array(), marked = Json::array();
        auto played = walk.reached.find(script.event);
        for (int s = 0; s < static_cast<int>(script.sections.size()); ++s) {
            // Being played wins over being marked. Unlike the text report, this one also lists the
            // marked sections that were not played, under a key of their own.
            if (played != walk.reached.end() && played->second.count(s))
                reached.push_back(s);
            else if (script.neverPlayed.count(s))
                marked.push_back(s);
            else
                never.push_back(s);
        }
        sections.push_back({{"event", script.event},
                            {"reached", reached},
                            {"neverReached", never},
                            {"markedNeverPlayed", marked}});
    }
    j["sections"] = sections;
    Json end;
    end["marked"] = verdict.endMarked;
    end["reached"] = verdict.EndReached();
    // Only an end reached at a node has a move count; a played ending gives a route without
    // "moves".
    if (verdict.endNode >= 0) end["moves"] = walk.nodes[verdict.endNode].depth + 1;
    if (verdict.EndReached()) end["route"] = routes.end;
    j["end"] = end;
    Json dead = Json::array();
    for (std::size_t i = 0; i < verdict.deadEnds.size(); ++i) {
        // `node` stands for the whole dead end: its state, moves and last log lines are given,
        // while "states" says how many states the dead end covers.
        const WalkDeadEnd& d = verdict.deadEnds[i];
        dead.push_back({{"where", d.where},
                        {"states", d.states},
                        {"toDo", walk.nodes[d.node].state.toDo},
                        {"map", walk.nodes[d.node].state.map},
                        {"moves", walk.MovesTo(d.node)},
                        {"lastLog", walk.nodes[d.node].tail},
                        {"route", routes.deadEnds[i]}});
    }
    j["deadEnds"] = dead;
    Json troubles = Json::array();
    for (std::size_t i = 0; i < walk.troubles.size(); ++i) {
        const WalkTrouble& t = walk.troubles[i];
        troubles.push_back({{"kind", KindName(t.kind)},
                            {"move", t.move},
                            {"why", t.why},
                            {"route", routes.troubles[i]}});
    }
    j["troubles"] = troubles;
    j["routes"] = routes.folder.string();
    // dump throws on a string that is not valid UTF-8, so the names, reasons and log lines put in
    // above must all be UTF-8.
    out << j.dump(2) << "\n";
}

}  // namespace App
