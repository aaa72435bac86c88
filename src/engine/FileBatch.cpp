#include "engine/FileBatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <random>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// ---- small helpers over file descriptors ---------------------------------------------

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            Reset();
            fd = o.fd;
            o.fd = -1;
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }
    void Reset() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    explicit operator bool() const { return fd >= 0; }
};

std::string Errno(int e) {
    return std::strerror(e);
}

FileFaults::Hook& InstalledHook() {
    static FileFaults::Hook hook;
    return hook;
}

// The error a test injects at `step`, else 0.
int Fault(std::string_view step) {
    return InstalledHook() ? InstalledHook()(step) : 0;
}

FileStamp StampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

thread_local std::optional<FileStamp> lastReadStamp;

// Splits "folder/name" or "name"; false when it has more parts or an unsafe one.
bool Split(const std::string& rel, std::string& folder, std::string& name) {
    std::size_t slash = rel.find('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = rel;
        return IsSafeFileName(name);
    }
    folder = rel.substr(0, slash);
    name = rel.substr(slash + 1);
    return IsSafeFileName(folder) && IsSafeFileName(name);
}

// Opens `folder` inside the directory `dir` without following a link.
Fd OpenFolderIn(int dir, const std::string& folder, int& error) {
    int fd = ::openat(dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    error = fd < 0 ? errno : 0;
    return Fd(fd);
}

std::string FolderProblem(const fs::path& root, const std::string& folder, int error) {
    if (error == ELOOP || error == ENOTDIR)
        return (root / folder).string() + " is a link or not a folder; nothing goes through it";
    return "cannot open " + (root / folder).string() + ": " + Errno(error);
}

// Reads the whole open file `fd` when it is regular and at most `limit` bytes long.
FileRead ReadOpen(int fd, std::size_t limit) {
    FileRead out;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.kind = FileRead::Kind::Refused;
        out.reason = "cannot be looked at: " + Errno(errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.kind = FileRead::Kind::Refused;
        out.reason = "is not a file";
        return out;
    }
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        out.kind = FileRead::Kind::Refused;
        out.reason = "is " + std::to_string(st.st_size) + " bytes, more than the " +
                     std::to_string(limit) + " such a file may have";
        return out;
    }
    // One buffer, read into directly, one byte longer than the file: a read that
    // stops short at the size the file has is its end, so a small file costs one
    // read. One byte more than the limit tells a file that grew while it was read.
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    std::string bytes(size + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > limit) break;
            bytes.resize(std::min(limit + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.kind = FileRead::Kind::Refused;
            out.reason = "cannot be read: " + Errno(errno);
            return out;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        if (have == size && have < bytes.size()) break;
    }
    if (have > limit) {
        out.kind = FileRead::Kind::Refused;
        out.reason = "is more than the " + std::to_string(limit) + " bytes such a file may have";
        return out;
    }
    bytes.resize(have);
    out.kind = FileRead::Kind::Read;
    out.bytes = std::move(bytes);
    lastReadStamp = StampOf(st);
    return out;
}

FileRead Refused(std::string reason) {
    FileRead out;
    out.kind = FileRead::Kind::Refused;
    out.reason = std::move(reason);
    return out;
}

// A new temporary file beside `name` in `dir`: "<name>.tmp-XXXXXX".
Fd CreateTemporary(int dir, const std::string& name, std::string& temp, int& error) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937_64 random(std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = name + ".tmp-";
        for (int i = 0; i < 6; ++i) temp += kLetters[random() % (sizeof kLetters - 1)];
        if ((error = Fault("create")) != 0) return Fd();
        int fd =
            ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return Fd(fd);
        if (errno != EEXIST) {
            error = errno;
            return Fd();
        }
    }
    error = EEXIST;
    return Fd();
}

// Writes all of `bytes` to `fd`; the error number, or 0.
int WriteAll(int fd, std::string_view bytes) {
    if (int e = Fault("write")) return e;
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// "<name>.tmp-" and six letters or digits: what CreateTemporary makes.
bool IsTemporaryOf(std::string_view temp, std::string_view name) {
    if (temp.size() != name.size() + 11 || !temp.starts_with(name)) return false;
    if (temp.substr(name.size(), 5) != ".tmp-") return false;
    return std::all_of(temp.end() - 6, temp.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}
// A temporary file of a save file (".json") or of the journal.
bool IsTemporary(std::string_view temp) {
    if (temp.size() <= 11) return false;
    std::string_view name = temp.substr(0, temp.size() - 11);
    return (name.ends_with(".json") || name == FileBatch::kJournal) && IsTemporaryOf(temp, name);
}

constexpr std::string_view kJournalHeader = "brave-bear batch 2\n";
constexpr std::string_view kJournalEnd = "end\n";
constexpr std::size_t kJournalLimit = 16 << 20;

// The files a journal holds: "<rel>\t<size>\n<bytes>\n" each, then "end\n". None when
// the journal is not whole (then it was never committed: it is not ours).
std::optional<std::vector<std::pair<std::string, std::string_view>>> ParseJournal(
    std::string_view text) {
    if (!text.starts_with(kJournalHeader)) return std::nullopt;
    text.remove_prefix(kJournalHeader.size());
    std::vector<std::pair<std::string, std::string_view>> files;
    while (text != kJournalEnd) {
        std::size_t eol = text.find('\n');
        if (eol == std::string_view::npos) return std::nullopt;
        std::string_view head = text.substr(0, eol);
        std::size_t tab = head.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        std::string_view digits = head.substr(tab + 1);
        if (digits.empty() || digits.size() > 9) return std::nullopt;
        std::size_t size = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            size = size * 10 + static_cast<std::size_t>(c - '0');
        }
        text.remove_prefix(eol + 1);
        if (text.size() < size + 1 || text[size] != '\n') return std::nullopt;
        files.emplace_back(std::string(head.substr(0, tab)), text.substr(0, size));
        text.remove_prefix(size + 1);
    }
    return files;
}

// Removes the temporary files in the open folder `dir`.
void SweepFolder(int dir, const fs::path& shown) {
    int copy = ::dup(dir);
    if (copy < 0) return;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return;
    }
    ::rewinddir(d);  // the copy shares its position with `dir`
    std::vector<std::string> doomed;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (!IsTemporary(name)) continue;
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            doomed.push_back(name);
    }
    ::closedir(d);
    for (const std::string& name : doomed)
        if (::unlinkat(dir, name.c_str(), 0) == 0)
            Log::Write("DataFolder: removed " + (shown / name).string() +
                       ", left by a save that did not finish");
}

// Removes the temporary files in `base` (the data folder) and in each of its folders.
void SweepAll(int base, const fs::path& root) {
    SweepFolder(base, root);
    int copy = ::dup(base);
    DIR* d = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!d) {
        if (copy >= 0) ::close(copy);
        return;
    }
    ::rewinddir(d);
    std::vector<std::string> folders;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::fstatat(base, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            folders.push_back(name);
    }
    ::closedir(d);
    for (const std::string& folder : folders) {
        int error = 0;
        Fd dir = OpenFolderIn(base, folder, error);
        if (dir) SweepFolder(dir.fd, root / folder);
    }
}

}  // namespace

// ---- reading ----------------------------------------------------------------------------

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0\t\n\r", 6)) == std::string_view::npos;
}

FileRead ReadBelow(const fs::path& root, const std::string& rel, std::size_t limit) {
    return FilesBelow(root).Read(rel, limit);
}

FilesBelow::FilesBelow(fs::path root) : root_(std::move(root)) {}

FilesBelow::~FilesBelow() {
    for (auto& [name, fd] : folders_) ::close(fd);
    if (base_ >= 0) ::close(base_);
}

int FilesBelow::FolderOf(const std::string& rel, std::string& name, int& error) {
    std::string folder;
    if (!Split(rel, folder, name)) {
        error = EINVAL;
        return -1;
    }
    if (base_ < 0) {
        base_ = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (base_ < 0) {
            error = errno;
            return -1;
        }
    }
    if (folder.empty()) return base_;
    if (auto found = folders_.find(folder); found != folders_.end()) return found->second;
    Fd dir = OpenFolderIn(base_, folder, error);
    if (!dir) return -1;
    const int fd = dir.fd;
    dir.fd = -1;
    folders_.emplace(folder, fd);
    return fd;
}

FileRead FilesBelow::Read(const std::string& rel, std::size_t limit) {
    lastReadStamp.reset();
    std::string name;
    int error = 0;
    const int dir = FolderOf(rel, name, error);
    if (dir < 0) {
        if (error == EINVAL) return Refused("is not a name a save file can have");
        if (error == ENOENT) return FileRead{};
        if (base_ < 0) return Refused("cannot open its folder: " + Errno(error));
        return Refused(FolderProblem(root_, rel.substr(0, rel.find('/')), error));
    }
    Fd file(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        if (errno == ENOENT) return FileRead{};
        if (errno == ELOOP) return Refused("is a link; links in the data folder are not followed");
        return Refused("cannot be opened: " + Errno(errno));
    }
    return ReadOpen(file.fd, limit);
}

std::optional<FileStamp> FilesBelow::Stamp(const std::string& rel) {
    std::string name;
    int error = 0;
    const int dir = FolderOf(rel, name, error);
    if (dir < 0) return std::nullopt;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return StampOf(st);
}

FileRead ReadLimited(const fs::path& file, std::size_t limit) {
    lastReadStamp.reset();
    Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return errno == ENOENT ? FileRead{} : Refused("cannot be opened: " + Errno(errno));
    return ReadOpen(fd.fd, limit);
}

std::optional<FileStamp> LastReadStamp() {
    return lastReadStamp;
}

std::optional<FileStamp> StampBelow(const fs::path& root, const std::string& rel) {
    struct stat st {};
    if (::fstatat(AT_FDCWD, (root / rel).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return StampOf(st);
}

void FileFaults::Set(FileFaults::Hook hook) {
    InstalledHook() = std::move(hook);
}

// ---- writing ----------------------------------------------------------------------------

void FileBatch::Put(std::string rel, std::string bytes) {
    auto [at, fresh] = index_.try_emplace(rel, files_.size());
    if (!fresh) {
        files_[at->second].bytes = std::move(bytes);
        return;
    }
    files_.push_back({std::move(rel), std::move(bytes)});
}

std::optional<std::string> FileBatch::Commit(std::vector<Written>* written) {
    if (files_.empty()) return std::nullopt;
    std::error_code ec;
    fs::create_directories(root_, ec);
    Fd base(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base) return "cannot open the data folder " + root_.string() + ": " + Errno(errno);
    const auto failed = [](std::string reason) -> std::optional<std::string> {
        return reason + "; the files stay as they were";
    };

    // The folders, made and opened first: one that is a link stops the save here.
    std::map<std::string, Fd> folders;
    struct Target {
        int dir = -1;
        std::string name;
    };
    std::vector<Target> targets;
    for (const File& f : files_) {
        Target t;
        std::string folder;
        if (!Split(f.rel, folder, t.name))
            return failed("\"" + f.rel + "\" cannot name a save file");
        t.dir = base.fd;
        if (!folder.empty()) {
            auto found = folders.find(folder);
            if (found == folders.end()) {
                int error = Fault("mkdir");
                if (!error && ::mkdirat(base.fd, folder.c_str(), 0755) != 0 && errno != EEXIST)
                    error = errno;
                if (error)
                    return failed("cannot create the folder " + (root_ / folder).string() + ": " +
                                  Errno(error));
                Fd dir = OpenFolderIn(base.fd, folder, error);
                if (!dir) return failed(FolderProblem(root_, folder, error));
                found = folders.emplace(folder, std::move(dir)).first;
            }
            t.dir = found->second.fd;
        }
        targets.push_back(std::move(t));
    }

    // 1. The journal holds every file's new bytes; 2. one flush puts it on the disk.
    std::string journal(kJournalHeader);
    for (const File& f : files_)
        journal += f.rel + "\t" + std::to_string(f.bytes.size()) + "\n" + f.bytes + "\n";
    journal += kJournalEnd;
    std::string journalTemp;
    {
        int error = 0;
        Fd out = CreateTemporary(base.fd, std::string(kJournal), journalTemp, error);
        if (!out) return failed("cannot create the save journal: " + Errno(error));
        auto drop = [&](const std::string& what, int e) {
            ::unlinkat(base.fd, journalTemp.c_str(), 0);
            return failed(what + Errno(e));
        };
        if ((error = WriteAll(out.fd, journal)) != 0)
            return drop("cannot write the save journal: ", error);
        if ((error = Fault("flush")) != 0 || ::fdatasync(out.fd) != 0)
            return drop("cannot flush the save to the disk: ", error ? error : errno);
        if ((error = Fault("close")) != 0 || ::close(out.fd) != 0) {
            out.fd = -1;
            return drop("cannot close the save journal: ", error ? error : errno);
        }
        out.fd = -1;
        // 3. The save is decided.
        if ((error = Fault("commit")) != 0 ||
            ::renameat(base.fd, journalTemp.c_str(), base.fd, kJournal.data()) != 0)
            return drop("cannot write the save journal: ", error ? error : errno);
    }

    // 4. Every file rewritten in place: the journal holds the batch, so a file cut
    // short by a kill is written again at the next start. The old bytes are written
    // over and the file cut to the new length only when it was longer: truncating to
    // nothing would free the file's blocks and allocate new ones, and on ext4 that
    // starts a write-back of every such file on its close (and a discard of the freed
    // blocks on a disk mounted with it), which made a save of many files cost
    // hundreds of milliseconds. A link standing in a file's place is replaced
    // (temporary file, then rename), never written through. A failure now leaves the
    // journal, and the next start writes the files again from it.
    const std::string later = "; the save is finished at the next start";
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const File& f = files_[i];
        const Target& t = targets[i];
        const auto cannot = [&](const char* what, int e) {
            return std::string(what) + (root_ / f.rel).string() + ": " + Errno(e) + later;
        };
        int error = Fault("create");
        std::string temp;
        Fd out;
        if (!error) {
            out = Fd(
                ::openat(t.dir, t.name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
            if (!out && errno == ELOOP)
                out = CreateTemporary(t.dir, t.name, temp, error);
            else if (!out)
                error = errno;
        }
        if (!out) return cannot("cannot write ", error);
        if ((error = WriteAll(out.fd, f.bytes)) != 0) return cannot("cannot write ", error);
        struct stat st {};
        if (::fstat(out.fd, &st) != 0) return cannot("cannot look at ", errno);
        if (static_cast<std::uint64_t>(st.st_size) > f.bytes.size()) {
            if ((error = Fault("truncate")) != 0 ||
                ::ftruncate(out.fd, static_cast<off_t>(f.bytes.size())) != 0)
                return cannot("cannot cut to its length ", error ? error : errno);
            if (::fstat(out.fd, &st) != 0) return cannot("cannot look at ", errno);
        }
        if (written) written->push_back({f.rel, StampOf(st)});
        if ((error = Fault("close")) != 0 || ::close(out.fd) != 0) {
            out.fd = -1;
            return cannot("cannot close ", error ? error : errno);
        }
        out.fd = -1;
        if (!temp.empty() && ((error = Fault("rename")) != 0 ||
                              ::renameat(t.dir, temp.c_str(), t.dir, t.name.c_str()) != 0))
            return cannot("cannot put in place ", error ? error : errno);
    }
    // 5. Done.
    const int error = Fault("finish");
    const bool journalGone = error == 0 && ::unlinkat(base.fd, kJournal.data(), 0) == 0;
    const int why = error ? error : errno;
    KeepWrites();  // whole either way: a journal left behind is finished at the next start
    if (!journalGone)
        return "cannot remove the save journal: " + Errno(why) + "; the save is whole";
    return std::nullopt;
}

// ---- after a crash ------------------------------------------------------------------------

bool RecoverBatch(const fs::path& root, bool sweep) {
    Fd base(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base) return false;
    bool finished = false;
    FileRead journal = ReadBelow(root, std::string(FileBatch::kJournal), kJournalLimit);
    if (journal.kind == FileRead::Kind::Refused) {
        Log::Write("DataFolder: " + (root / FileBatch::kJournal).string() +
                   " removed unread: " + journal.reason);
        ::unlinkat(base.fd, FileBatch::kJournal.data(), 0);
    } else if (journal.kind == FileRead::Kind::Read) {
        auto files = ParseJournal(journal.bytes);
        if (!files) {
            Log::Write("DataFolder: " + (root / FileBatch::kJournal).string() +
                       " is not a whole save journal; removed");
        } else {
            // Written again whole, the files that were already in place included.
            FileBatch again(root);
            for (auto& [rel, bytes] : *files) {
                std::string folder, name;
                if (!Split(rel, folder, name)) {
                    Log::Write("DataFolder: the save journal names \"" + rel +
                               "\", not a save file; passed over");
                    continue;
                }
                again.Put(rel, std::string(bytes));
            }
            const std::size_t count = again.Count();
            // The journal in place stays what it is: the batch writes its own again.
            if (auto reason = again.Commit()) {
                Log::Write(
                    "DataFolder: a save interrupted after it was complete could not be "
                    "finished: " +
                    *reason);
                return false;
            }
            finished = true;
            Log::Write("DataFolder: finished a save that was interrupted after it was complete (" +
                       std::to_string(count) + " files)");
            ::unlinkat(base.fd, FileBatch::kJournal.data(), 0);  // when it named no file
        }
        if (!finished) ::unlinkat(base.fd, FileBatch::kJournal.data(), 0);
    }
    if (sweep) SweepAll(base.fd, root);
    return finished;
}

}  // namespace Engine
