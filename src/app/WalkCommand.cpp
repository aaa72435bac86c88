/*
 * Runs the walk command from its options to its exit status: the pack is walked, the result
 * judged, the routes written, and then one report, JSON or text, goes to `out`. The order matters,
 * since the verdict picks the routes and the report prints their paths.
 */
#include "app/WalkCommand.h"

#include <unistd.h>

#include "app/WalkReport.h"
#include "app/WalkStory.h"
#include "app/WalkVerdict.h"
#include "content/Problems.h"

namespace App {

namespace {
// Where the routes go when --routes does not say: a folder of its own for each run.
std::filesystem::path DefaultRoutes() {
    return std::filesystem::temp_directory_path() /
           ("brave-bear-walk-routes-" + std::to_string(::getpid()));
}
}  // namespace

int WalkPack(const std::filesystem::path& folder, const Options& options, std::ostream& out,
             std::ostream& err) {
    WalkOptions walkOptions;
    // A bound the options leave unset keeps the default in WalkOptions.
    if (options.walkStates) walkOptions.maxStates = static_cast<std::size_t>(*options.walkStates);
    if (options.walkFrames) walkOptions.maxFrames = *options.walkFrames;
    WalkResult walk = WalkStory(folder, walkOptions);
    // A pack that does not load ends with 2 before any route is written.
    if (!walk.loaded) {
        err << "brave-bear: the content pack " << folder.string() << " cannot be walked:\n"
            << walk.loadProblems;
        return 2;
    }
    const WalkVerdict verdict = Judge(walk);
    const WalkRoutes routes = WriteRoutes(
        walk, verdict,
        options.routesDir.empty() ? DefaultRoutes() : std::filesystem::path(options.routesDir));
    if (options.json)
        PrintJson(out, folder.string(), walk, verdict, routes);
    else
        PrintReport(out, folder.string(), walk, verdict, routes);
    return verdict.ExitCode(walk);
}

}  // namespace App
