#pragma once
// What `brave-bear walk` prints and writes: the route files (replays that play from
// launch to the place they are named for), the report for people and the same as JSON.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/WalkStory.h"
#include "app/WalkVerdict.h"

namespace App {

// The replay text of `steps`, one command a line.
std::string ReplayText(const std::vector<ReplayStep>& steps);

// The routes written: what each is for ("end", "dead end 1", "trouble 2") -> file.
struct WalkRoutes {
    std::filesystem::path folder;
    std::string end;
    std::vector<std::string> deadEnds;  // as the verdict's dead ends
    std::vector<std::string> troubles;  // as the walk's troubles
    std::string error;                  // why the folder could not be written
};

WalkRoutes WriteRoutes(const WalkResult& walk, const WalkVerdict& verdict,
                       const std::filesystem::path& folder);

void PrintReport(std::ostream& out, const std::string& pack, const WalkResult& walk,
                 const WalkVerdict& verdict, const WalkRoutes& routes);
void PrintJson(std::ostream& out, const std::string& pack, const WalkResult& walk,
               const WalkVerdict& verdict, const WalkRoutes& routes);

}  // namespace App
