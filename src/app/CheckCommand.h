#pragma once
// `brave-bear check [DIR]`: loads a content pack without a window and reports.

#include <filesystem>
#include <iosfwd>

namespace App {

// Prints "ok: ..." with the counts to `out`, or every problem to `err`.
// Returns the exit status: 0 when the pack is sound, 2 otherwise.
int CheckPack(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

}  // namespace App
