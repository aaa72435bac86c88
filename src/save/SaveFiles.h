#pragma once
// Where the save files lie and how they are written and read. SaveLoad's operations
// go through here, so every file is named, replaced and checked the same way:
//
// - Names from the content never leave the data folder, and no link inside it is
//   followed, for reading or writing (engine/FileBatch.h).
// - A save is one batch: all its files change together or none does, and a save
//   interrupted at any moment continues from the last whole one.
// - A file known to hold the bytes a save would give it is not written again. The
//   bytes of every file read or written in this run are kept with the file's stamp,
//   so telling costs a look at the stamp, not a read; a file this run does not know,
//   or one changed since, is written without being read.
// - Every read has a size limit that fits the file's kind; a file beyond it, or one
//   that does not read as its record, changes nothing in memory and says so in one
//   log line.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/FileBatch.h"
#include "engine/Log.h"
#include "save/SaveJson.h"

namespace Utility::SaveFiles {

// Size limits of the files read back. A record file holds a few short fields; the
// trigger file one short entry per trigger; the task file one to-do sentence.
constexpr std::size_t kRecordLimit = 64 * 1024;
constexpr std::size_t kTriggerLimit = 1024 * 1024;
constexpr std::size_t kTaskLimit = 64 * 1024;

// The folder kind + slot in decimal ("Event0", "Badge-1"), relative to the data folder.
std::string Folder(std::string_view kind, int slot);
// The file P + "/" + rel.
std::filesystem::path InRoot(std::string_view rel);

// True when `name` can name a file directly inside a save folder: not empty, not
// "." or "..", and free of '/', '\\', NUL, tabs and line feeds.
bool IsSafeName(std::string_view name);
// Logs that the record `what` "name" is skipped because its name cannot name a file.
void LogUnsafeName(std::string_view what, std::string_view name, std::string_view skipped);

struct Known;  // what this run knows one file holds

// The files of one save, written together by Commit.
class Batch {
  public:
    Batch();
    // `rel` is "name" or "folder/name" below the data folder. Nothing is put when the
    // file holds `bytes` already.
    void Put(const std::string& rel, std::string bytes);
    // Writes what was put, all or nothing; one log line naming the reason when it
    // fails (the last good save stays). True when the save is whole on disk.
    bool Commit();

  private:
    explicit Batch(const std::filesystem::path& root);

    Engine::FileBatch files_;
    Engine::FilesBelow looked_;                         // the files looked at to tell what changed
    std::unordered_map<std::string, std::string> put_;  // what each file will hold
    std::unordered_map<std::string, Known>* known_;     // what this run knows the files hold
    std::optional<std::string> task_;                   // Task.json, put in place last
};

// Finishes a save that a crash interrupted after it was complete, and with `sweep`
// removes the temporary files of one interrupted before (done when the game starts).
void Recover(bool sweep);
// Forgets the bytes kept of the files (a test or a benchmark that starts over).
void Forget();

// While one lives, the reads of this thread (ReadExisting, Load) share the data
// folder's open folders: a load of many files costs one open a file. Keep one for one
// pass over the files (a whole load), no longer.
class Reading {
  public:
    Reading();
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

  private:
    Engine::FilesBelow files_;
    Engine::FilesBelow* outer_;
};

// The bytes of P/rel: none and silent when there is no such file; none and one log
// line when it exists but is refused (a link, a folder, too big, unreadable).
std::optional<std::string> ReadExisting(const std::string& rel, std::size_t limit);
// Logs one line: P/rel was refused for `reason` and memory keeps its state.
void LogRefused(const std::string& rel, std::string_view reason);
// Logs one line: something in P/rel was put right (`what`), the rest of it kept.
void LogNormalised(const std::string& rel, std::string_view what);

// Replaces `record` with the record saved in P/rel, if the file exists and reads as a
// whole T. Returns true when it did; a refusal is logged (one line).
template <Engine::Reflected T>
bool Load(const std::string& rel, T& record, std::size_t limit = kRecordLimit) {
    std::optional<std::string> bytes = ReadExisting(rel, limit);
    if (!bytes) return false;
    // The game writes no byte-order mark; the JSON reader would pass over it in silence.
    if (bytes->starts_with("\xEF\xBB\xBF")) {
        bytes->erase(0, 3);
        LogNormalised(rel, "a byte-order mark in front is dropped");
    }
    if (auto reason = SaveJson::Read(*bytes, record)) {
        LogRefused(rel, *reason);
        return false;
    }
    return true;
}

}  // namespace Utility::SaveFiles
