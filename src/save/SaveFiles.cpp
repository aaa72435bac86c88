#include "save/SaveFiles.h"

#include <unordered_map>
#include <vector>

#include "engine/DataFolder.h"

namespace Utility::SaveFiles {

namespace fs = std::filesystem;

// What this run knows a save file holds: the bytes it read or wrote, and the stamp the
// file had then. A file whose stamp is still the same still holds them.
struct Known {
    std::string bytes;
    Engine::FileStamp stamp;
};

namespace {

using KnownMap = std::unordered_map<std::string, Known>;

struct KnownFiles {
    fs::path root;
    KnownMap files;
};

// The files known below the data folder in use (forgotten when the folder changes).
KnownMap& KnownBelow(const fs::path& root) {
    static KnownFiles known;
    if (known.root != root) {
        known.root = root;
        known.files.clear();
    }
    return known.files;
}

void Remember(const std::string& rel, std::string bytes, const Engine::FileStamp& stamp) {
    KnownBelow(Engine::DataFolder::Path())[rel] = {std::move(bytes), stamp};
}

// What a look at P/rel told about the bytes a save would give it.
enum class Holding {
    Same,     // it holds them already
    Other,    // it is a file that may hold other bytes: it is written
    Unknown,  // missing, or not a plain file (a link, a folder)
};

// Only a file whose bytes this run knows, with the stamp it had then, is told to hold
// them already. One it does not know (a new game's first save in a fresh run, a file
// changed behind its back) is written without being read first: a read would cost as
// much as the write, and such files nearly always hold another game.
Holding HoldsAlready(KnownMap& known, Engine::FilesBelow& files, const std::string& rel,
                     const std::string& bytes) {
    const std::optional<Engine::FileStamp> stamp = files.Stamp(rel);
    auto found = known.find(rel);
    if (found != known.end()) {
        if (stamp == found->second.stamp)
            return found->second.bytes == bytes ? Holding::Same : Holding::Other;
        known.erase(found);
    }
    return stamp ? Holding::Other : Holding::Unknown;
}

// The reader of the files the loads in progress on this thread share, if any.
thread_local Engine::FilesBelow* reading = nullptr;

}  // namespace

std::string Folder(std::string_view kind, int slot) {
    return std::string(kind) + std::to_string(slot);
}

fs::path InRoot(std::string_view rel) {
    return Engine::DataFolder::Path() / std::string(rel);
}

bool IsSafeName(std::string_view name) {
    return Engine::IsSafeFileName(name);
}

void LogUnsafeName(std::string_view what, std::string_view name, std::string_view skipped) {
    Engine::Log::Write("SaveLoad: the " + std::string(what) + " name \"" + std::string(name) +
                       "\" cannot name a save file; " + std::string(skipped));
}

Batch::Batch() : Batch(Engine::DataFolder::Path()) {}

Batch::Batch(const fs::path& root) : files_(root), looked_(root), known_(&KnownBelow(root)) {
    // A save that an earlier failure left half in place is finished first, so this one
    // starts from a whole save and its journal does not replace that one's.
    Recover(false);
}

void Batch::Put(const std::string& rel, std::string bytes) {
    const Holding holding = HoldsAlready(*known_, looked_, rel, bytes);
    if (holding == Holding::Same) return;
    if (holding == Holding::Unknown) {
        // A folder in the file's place cannot be replaced: that file is not saved, the
        // rest of the save goes on. A link in its place is replaced, never written
        // through.
        std::error_code ec;
        fs::file_status status = fs::symlink_status(InRoot(rel), ec);
        if (fs::is_directory(status)) {
            Engine::Log::Write("SaveLoad: " + InRoot(rel).string() +
                               " not saved: a folder stands in its place");
            return;
        }
        if (fs::is_symlink(status))
            Engine::Log::Write("SaveLoad: " + InRoot(rel).string() +
                               " is a link; the save replaces the link and does not follow it");
    }
    // The task file says that a saved game exists: it is put in place last.
    if (rel == "Task.json") {
        task_ = std::move(bytes);
        return;
    }
    put_[rel] = bytes;
    files_.Put(rel, std::move(bytes));
}

bool Batch::Commit() {
    if (task_) {
        put_["Task.json"] = *task_;
        files_.Put("Task.json", std::move(*task_));
        task_.reset();
    }
    if (files_.Empty()) return true;
    std::vector<Engine::FileBatch::Written> written;
    if (auto reason = files_.Commit(&written)) {
        Engine::Log::Write("SaveLoad: the game was not saved: " + *reason);
        // What the files hold is not known any more.
        Forget();
        return false;
    }
    for (Engine::FileBatch::Written& w : written) {
        Known& file = (*known_)[w.rel];
        file.bytes = std::move(put_[w.rel]);
        file.stamp = w.stamp;
    }
    put_.clear();
    return true;
}

void Recover(bool sweep) {
    if (Engine::RecoverBatch(Engine::DataFolder::Path(), sweep)) Forget();
}

void Forget() {
    KnownBelow(Engine::DataFolder::Path()).clear();
}

Reading::Reading() : files_(Engine::DataFolder::Path()), outer_(reading) {
    reading = &files_;
}

Reading::~Reading() {
    reading = outer_;
}

std::optional<std::string> ReadExisting(const std::string& rel, std::size_t limit) {
    Engine::FileRead read = reading ? reading->Read(rel, limit)
                                    : Engine::ReadBelow(Engine::DataFolder::Path(), rel, limit);
    if (read.kind == Engine::FileRead::Kind::Missing) return std::nullopt;
    if (read.kind == Engine::FileRead::Kind::Refused) {
        LogRefused(rel, read.reason);
        return std::nullopt;
    }
    if (std::optional<Engine::FileStamp> stamp = Engine::LastReadStamp())
        Remember(rel, read.bytes, *stamp);
    return std::move(read.bytes);
}

void LogRefused(const std::string& rel, std::string_view reason) {
    Engine::Log::Write("SaveLoad: " + InRoot(rel).string() +
                       " left unread: " + std::string(reason) + "; the game keeps what it had");
}

void LogNormalised(const std::string& rel, std::string_view what) {
    Engine::Log::Write("SaveLoad: " + InRoot(rel).string() + ": " + std::string(what) +
                       "; the rest of it is kept");
}

}  // namespace Utility::SaveFiles
