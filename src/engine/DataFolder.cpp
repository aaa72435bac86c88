/*
 * Finds the save folder and reads and replaces whole files. A write fills a temporary file and
 * gives it the real name only once its bytes are flushed, so that name holds the old contents or
 * the new. Failures come back as values: a reason from the write, an empty optional from the read.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Engine {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path DataFolder::Path() {
    if (!Override().empty()) return Override();
    // A relative value is skipped like an unset or empty one: "data" falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "brave-bear";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "brave-bear";
}

void DataFolder::SetOverride(std::filesystem::path folder) {
    Override() = std::move(folder);
}

std::optional<std::string> AtomicWrite(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
    }
    // Same folder as the target, because a rename cannot cross file systems.
    std::string temp = file.string() + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return "cannot create a temporary file next to " + file.string() + ": " +
               std::strerror(errno);
    auto fail = [&](const std::string& what) {
        // The reason is built first, since close and unlink may overwrite errno.
        std::string reason = what + " " + temp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return reason;
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // mkstemp gives access to the owner alone, hence the chmod. The flush must precede the rename,
    // or a power cut could leave the real name on missing bytes.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) return fail("cannot flush");
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return "cannot close " + temp;
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::string reason =
            "cannot rename " + temp + " to " + file.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return reason;
    }
    KeepWrites();
    return std::nullopt;
}

void KeepWrites() {
#if defined(__EMSCRIPTEN__)
    EM_ASM({
        if (Module.bbKeepWrites) Module.bbKeepWrites();
    });
#endif
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file sets failbit on `out`, which goes untested, so the result is an empty string,
    // not nothing.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace Engine
