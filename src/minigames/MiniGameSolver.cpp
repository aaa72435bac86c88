/*
 * Keeps a table of solvers by class name and asks the matching one for the moves that win a
 * running game. Solvers use the searches here to find the widgets bound to the game's operations,
 * and PathUnder to turn such a widget into the path a move carries. The searches go depth first
 * from the game's own object and return the first match, or null.
 */
#include "minigames/MiniGameSolver.h"

#include <map>
#include <variant>

#include "engine/Binding.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/PointerBindings.h"
#include "engine/SceneObject.h"

namespace ViewCtrl::MiniGames {

namespace {

// The table is a local static, built on first use, so registrations made by static initialisers in
// other source files find it ready whatever order they run in.
std::map<std::string, Solver, std::less<>>& Solvers() {
    static std::map<std::string, Solver, std::less<>> solvers;
    return solvers;
}

// The binding must target this very game object, not just one of its class. With an `argument`
// given, a binding whose own argument is not a string fails, as get_if then returns null.
bool Calls(const Engine::Binding& binding, const MiniGameBase& game, std::string_view operation,
           std::string_view argument) {
    if (binding.target.Get() != &game || binding.operation != operation) return false;
    if (argument.empty()) return true;
    const std::string* given = std::get_if<std::string>(&binding.argument);
    return given && *given == argument;
}

template <class Match>
const Engine::SceneObject* FindUnder(const Engine::SceneObject& object, const Match& match) {
    if (match(object)) return &object;
    for (const auto& child : object.Children())
        if (const Engine::SceneObject* found = FindUnder(*child, match)) return found;
    return nullptr;
}

}  // namespace

bool RegisterSolver(std::string_view className, Solver solver) {
    // Registering a class name again replaces its earlier solver.
    Solvers()[std::string(className)] = solver;
    return true;
}

GameMoves SolveMiniGame(const MiniGameBase& game) {
    const std::string& name = game.Type().name;
    const auto found = Solvers().find(name);
    if (found == Solvers().end()) {
        Engine::Log::Write("MiniGameSolver: " + name + " has no solver");
        return {};
    }
    // Tested before the solver is called, so a solver reached this way can count on a game that
    // has not ended.
    if (game.HasEnded()) {
        Engine::Log::Write("MiniGameSolver: " + name + " has ended already");
        return {};
    }
    GameMoves moves = found->second(game);
    if (moves.empty())
        Engine::Log::Write("MiniGameSolver: " + name +
                           " has nothing to win it with (its template lacks a bound widget)");
    return moves;
}

// Climbs from the object to the root, putting each name in front: "锤子" becomes "Tools/锤子", and the
// root's own name is left out. For an object outside `root` the climb runs to the top of its tree.
std::string PathUnder(const Engine::SceneObject& root, const Engine::SceneObject& object) {
    std::string path;
    for (const Engine::SceneObject* o = &object; o && o != &root; o = o->Parent())
        path = path.empty() ? o->name : o->name + "/" + path;
    return path.empty() ? "." : path;
}

const Engine::SceneObject* FindClickTarget(const MiniGameBase& game, std::string_view operation,
                                           std::string_view argument) {
    return FindClickTarget(game, operation, argument, false);
}

const Engine::SceneObject* FindClickTarget(const MiniGameBase& game, std::string_view operation,
                                           std::string_view argument, bool evenHidden) {
    return FindUnder(*game.Object(), [&](const Engine::SceneObject& o) {
        const auto* button = o.GetComponent<Engine::Button>();
        // The search still descends into inactive objects; without `evenHidden` their buttons are
        // merely refused.
        if (!button || (!evenHidden && !o.activeInHierarchy())) return false;
        for (const Engine::Binding& binding : button->onClick)
            if (Calls(binding, game, operation, argument)) return true;
        return false;
    });
}

// The empty argument passed to Calls accepts a binding with any argument. Bindings for
// notifications other than Press do not count.
const Engine::SceneObject* FindPressTarget(const MiniGameBase& game, std::string_view operation) {
    return FindUnder(*game.Object(), [&](const Engine::SceneObject& o) {
        const auto* bindings = o.GetComponent<Engine::PointerBindings>();
        if (!bindings) return false;
        for (const Engine::Binding& binding : bindings->bindings)
            if (binding.notification == Engine::PointerNotification::Press &&
                Calls(binding, game, operation, {}))
                return true;
        return false;
    });
}

}  // namespace ViewCtrl::MiniGames
