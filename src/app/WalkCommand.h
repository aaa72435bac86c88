#pragma once
// `brave-bear walk [DIR]`: walks the story of a content pack and reports whether it can
// always be finished (docs/content.md, "Walking a story"). Exit status 0 when it can
// and nothing went wrong on the way, 1 with a dead end or a trouble (or when the walk
// stopped at its bound or never reached the end), 2 when the pack does not load.

#include <filesystem>
#include <ostream>

#include "app/CommandLine.h"

namespace App {

int WalkPack(const std::filesystem::path& folder, const Options& options, std::ostream& out,
             std::ostream& err);

}  // namespace App
