#pragma once
// The persistent data folder, where saves live, and file writes that never leave
// a half-written file behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class DataFolder {
  public:
    // $XDG_DATA_HOME/brave-bear, else ~/.local/share/brave-bear, unless overridden.
    static std::filesystem::path Path();
    // `--data-dir DIR`; an empty path restores the default.
    static void SetOverride(std::filesystem::path folder);
};

// Writes `bytes` to a temporary file in the same folder, flushes it to disk and
// renames it over `file`, creating missing folders. On failure the old file is
// untouched, the temporary file is removed and the reason is returned.
std::optional<std::string> AtomicWrite(const std::filesystem::path& file, std::string_view bytes);

// Tells the keeper of the data folder that files in it were replaced. On the desktop the
// files are on the disk already and nothing happens; the browser build copies the folder
// into the browser's storage (the page's bbKeepWrites, in one storage transaction, so
// what is kept is always a finished write).
void KeepWrites();

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace Engine
