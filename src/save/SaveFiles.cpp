#include "save/SaveFiles.h"

#include <system_error>

#include "engine/DataFolder.h"

namespace Utility::SaveFiles {

namespace fs = std::filesystem;

fs::path Folder(std::string_view kind, int slot) {
    return Engine::DataFolder::Path() / (std::string(kind) + std::to_string(slot));
}

fs::path InRoot(std::string_view fileName) {
    return Engine::DataFolder::Path() / std::string(fileName);
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void LogUnsafeName(std::string_view what, std::string_view name, std::string_view skipped) {
    Engine::Log::Write("SaveLoad: the " + std::string(what) + " name \"" + std::string(name) +
                       "\" cannot name a save file; " + std::string(skipped));
}

void Write(const fs::path& file, std::string_view bytes) {
    // A file that already holds these bytes is left as it is: the result is the same,
    // and reading it costs far less than replacing it (a save writes hundreds of files,
    // and the frame waits for it).
    std::error_code ec;
    if (fs::is_regular_file(file, ec))
        if (std::optional<std::string> old = Engine::ReadFile(file); old && *old == bytes) return;
    if (auto reason = Engine::AtomicWrite(file, bytes))
        Engine::Log::Write("SaveLoad: " + file.string() + " not saved: " + *reason);
}

void SweepTemporaries(const fs::path& folder) {
    // AtomicWrite names its temporary file after the target, and every save file ends
    // in ".json": what is left looks like "<name>.json.tmp-XXXXXX".
    static constexpr std::string_view kMark = ".json.tmp-";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::size_t mark = name.rfind(kMark);
        if (mark == std::string::npos || mark == 0 || name.size() - mark != kMark.size() + 6)
            continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

std::optional<std::string> ReadExisting(const fs::path& file) {
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) {
        LogRefused(file, "cannot be looked at: " + ec.message());
        return std::nullopt;
    }
    if (status.type() != fs::file_type::regular) {
        LogRefused(file, "is not a file");
        return std::nullopt;
    }
    std::optional<std::string> bytes = Engine::ReadFile(file);
    if (!bytes) LogRefused(file, "cannot be read");
    return bytes;
}

void LogRefused(const fs::path& file, std::string_view reason) {
    Engine::Log::Write("SaveLoad: " + file.string() + " left unread: " + std::string(reason) +
                       "; the game keeps what it had");
}

}  // namespace Utility::SaveFiles
