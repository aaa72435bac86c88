#pragma once
// Where the save files lie and how one of them is written or read. SaveLoad's
// operations go through here, so every file is named, replaced and checked the
// same way: names from the content never leave the data folder, a write never
// leaves a half-written file, and a file that does not read as its record changes
// nothing in memory and says so in one log line.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "save/SaveJson.h"

namespace Utility::SaveFiles {

// The data folder P + "/" + kind + slot in decimal ("Event0", "Badge-1").
std::filesystem::path Folder(std::string_view kind, int slot);
// The file P + "/" + fileName.
std::filesystem::path InRoot(std::string_view fileName);

// True when `name` can name a file directly inside a save folder: not empty, not
// "." or "..", and free of '/', '\\' and NUL.
bool IsSafeName(std::string_view name);
// Logs that the record `what` "name" is skipped because its name cannot name a file.
void LogUnsafeName(std::string_view what, std::string_view name, std::string_view skipped);

// Replaces `file` with `bytes` atomically (creating its folder), unless it holds them
// already; logs one line naming the file when that fails, and the old file stays whole.
void Write(const std::filesystem::path& file, std::string_view bytes);
// Removes the temporary files an interrupted write left in `folder`.
void SweepTemporaries(const std::filesystem::path& folder);

// The bytes of `file`: none and silent when there is no such file; none and one log
// line when it exists but cannot be read.
std::optional<std::string> ReadExisting(const std::filesystem::path& file);
// Logs one line: `file` was refused for `reason` and memory keeps its state.
void LogRefused(const std::filesystem::path& file, std::string_view reason);

// Replaces `record` with the record saved in `file`, if the file exists and reads
// as a whole T. Returns true when it did; a refusal is logged (one line).
template <Engine::Reflected T>
bool Load(const std::filesystem::path& file, T& record) {
    std::optional<std::string> bytes = ReadExisting(file);
    if (!bytes) return false;
    if (auto reason = SaveJson::Read(*bytes, record)) {
        LogRefused(file, *reason);
        return false;
    }
    return true;
}

}  // namespace Utility::SaveFiles
