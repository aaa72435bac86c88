#include "save/SaveFiles.h"

#include <map>
#include <vector>

#include "engine/DataFolder.h"

namespace Utility::SaveFiles {

namespace fs = std::filesystem;

namespace {

// What this run knows a save file holds: the bytes it read or wrote, and the stamp the
// file had then. A file whose stamp is still the same still holds them.
struct Known {
    std::string bytes;
    Engine::FileStamp stamp;
};

struct KnownFiles {
    fs::path root;
    std::map<std::string, Known> files;
};

// The files known below the data folder in use (forgotten when the folder changes).
std::map<std::string, Known>& KnownBelow(const fs::path& root) {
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

// True when P/rel holds `bytes` now.
bool HoldsAlready(const std::string& rel, const std::string& bytes) {
    const fs::path root = Engine::DataFolder::Path();
    auto& known = KnownBelow(root);
    auto found = known.find(rel);
    if (found != known.end()) {
        if (found->second.bytes != bytes) {
            // Still the same file as we know it: it holds other bytes, no read needed.
            if (Engine::StampBelow(root, rel) == found->second.stamp) return false;
        } else if (Engine::StampBelow(root, rel) == found->second.stamp) {
            return true;
        }
    }
    // Not known, or changed behind our back: look at what it holds.
    Engine::FileRead read = Engine::ReadBelow(root, rel, bytes.size());
    if (read.kind != Engine::FileRead::Kind::Read) {
        known.erase(rel);
        return false;
    }
    if (std::optional<Engine::FileStamp> stamp = Engine::LastReadStamp())
        known[rel] = {read.bytes, *stamp};
    return read.bytes == bytes;
}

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

Batch::Batch() : files_(Engine::DataFolder::Path()) {
    // A save that an earlier failure left half in place is finished first, so this one
    // starts from a whole save and its journal does not replace that one's.
    Recover(false);
}

void Batch::Put(const std::string& rel, std::string bytes) {
    if (HoldsAlready(rel, bytes)) return;
    // A folder in the file's place cannot be replaced: that file is not saved, the rest
    // of the save goes on. A link in its place is replaced, never written through.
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
    for (Engine::FileBatch::Written& w : written) Remember(w.rel, std::move(put_[w.rel]), w.stamp);
    put_.clear();
    return true;
}

void Recover(bool sweep) {
    if (Engine::RecoverBatch(Engine::DataFolder::Path(), sweep)) Forget();
}

void Forget() {
    KnownBelow(Engine::DataFolder::Path()).clear();
}

std::optional<std::string> ReadExisting(const std::string& rel, std::size_t limit) {
    const fs::path root = Engine::DataFolder::Path();
    Engine::FileRead read = Engine::ReadBelow(root, rel, limit);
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
