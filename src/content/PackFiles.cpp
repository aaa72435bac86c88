/*
 * Turns the relative paths written in a pack into full paths under one canonical root, lists the
 * pack's files and reads them under a size limit. List gives paths relative to the root, so they
 * need Resolve before Read, which opens the path it is handed without joining the root or testing
 * that it lies inside. Resolve and Read answer a failure with an empty optional and a reason,
 * while List gives an empty list for a folder that is not there.
 */
#include "content/PackFiles.h"

#include <algorithm>

#include "engine/DataFolder.h"
#include "engine/FileBatch.h"

namespace fs = std::filesystem;

namespace Content {

PackFiles::PackFiles(const fs::path& root) {
    std::error_code ec;
    root_ = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) root_ = root;
}

namespace {
// Compares whole path parts, so under the root /packs/a the file /packs/a/x passes and /packs/ab/x
// fails at "ab". Both paths must be canonical already, since the parts are compared as they stand.
bool Inside(const fs::path& root, const fs::path& file) {
    auto r = root.begin(), f = file.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *r != *f) return false;
    return true;
}
}  // namespace

std::optional<fs::path> PackFiles::Resolve(const std::string& relative, std::string& reason) const {
    fs::path rel(relative);
    if (relative.empty()) {
        reason = "empty file name";
        return std::nullopt;
    }
    if (rel.is_absolute() || rel.has_root_name()) {
        reason = "\"" + relative + "\" must be a path inside the pack, not an absolute path";
        return std::nullopt;
    }
    // Refuses even a ".." that would stay inside the pack, such as "a/../b.json".
    for (const auto& part : rel)
        if (part == "..") {
            reason = "\"" + relative + "\" may not use \"..\"";
            return std::nullopt;
        }
    std::error_code ec;
    // Follows symbolic links before the test below, which is how a link that points out of the
    // pack gets caught.
    fs::path full = fs::weakly_canonical(root_ / rel, ec);
    if (ec || !Inside(root_, full)) {
        reason = "\"" + relative + "\" leads outside the pack";
        return std::nullopt;
    }
    if (!fs::is_regular_file(full, ec)) {
        reason = "missing file \"" + relative + "\"";
        return std::nullopt;
    }
    return full;
}

std::vector<std::string> PackFiles::List(const std::string& folder,
                                         const std::string& extension) const {
    std::vector<std::string> found;
    std::error_code ec;
    fs::path base = root_ / folder;
    if (!fs::is_directory(base, ec)) return found;
    // Symbolic links are not followed, so a listing never leaves the pack.
    for (auto it = fs::recursive_directory_iterator(base, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec)) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        // The extension keeps its dot, so callers pass ".json", and the match is exact.
        if (p.extension() == extension)
            found.push_back(fs::relative(p, root_, ec).generic_string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> PackFiles::Read(const fs::path& file, std::string* reason) const {
    const std::string ext = file.extension().string();
    const std::size_t limit = ext == ".json"  ? kJsonLimit
                              : ext == ".txt" ? kTextLimit
                                              : kOtherLimit;
    Engine::FileRead read = Engine::ReadLimited(file, limit);
    if (read.kind == Engine::FileRead::Kind::Read) return std::move(read.bytes);
    if (reason)
        *reason = read.kind == Engine::FileRead::Kind::Missing ? "the file is missing"
                                                               : "the file " + read.reason;
    return std::nullopt;
}

}  // namespace Content
