#pragma once
// Files below one folder (the data folder): read with a size limit and without
// following links, and written many at a time, all or nothing.
//
// A batch (FileBatch::Commit):
//   1. a journal holding every file's name and new bytes is written to
//      "Save.journal.tmp-XXXXXX" in the folder;
//   2. one flush (fdatasync of the journal) puts the whole batch on the disk;
//   3. the journal is renamed to "Save.journal": from here on the batch is decided;
//   4. each file is written over in place, in the order they were put, and cut to its
//      new length when it was longer (a link standing in a file's place is replaced by
//      a temporary file beside it, "<name>.tmp-XXXXXX", renamed over the link);
//   5. the journal is removed.
// A kill before step 3 leaves the old files as they were (the temporary journal is
// swept at the next start); a kill after it is finished at the next start
// (RecoverBatch writes every file of the journal again). So the files always hold
// either the whole old batch or the whole new one.
//
// Links are never followed below the folder: a file that is a link is not read, and
// a folder that is a link is neither read from nor written into (each refused with a
// reason). The folder itself may be a link; it is the user's to choose.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// What reading a file found.
struct FileRead {
    enum class Kind { Read, Missing, Refused };
    Kind kind = Kind::Missing;
    std::string bytes;   // with Read
    std::string reason;  // with Refused: why it was not read
};

// Reads root/rel ("name" or "folder/name") when it is a regular file of at most
// `limit` bytes, following no link below root. Missing when the file (or its folder)
// does not exist.
FileRead ReadBelow(const std::filesystem::path& root, const std::string& rel, std::size_t limit);
// Reads `file` (links followed) when it is a regular file of at most `limit` bytes.
FileRead ReadLimited(const std::filesystem::path& file, std::size_t limit);

// What identifies one version of a file: a file replaced or touched since has
// another. Read without following a link.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> StampBelow(const std::filesystem::path& root, const std::string& rel);
// The stamp of the file read last by ReadBelow on this thread (none after a failed read).
std::optional<FileStamp> LastReadStamp();

// Reads and looks at many files below one folder, holding the folder and its
// folders open while it lives (one save, one load): each file then costs one open,
// not one per part of its name. Nothing is kept of a folder that was not there, so
// one made meanwhile is found. Folders replaced while it lives are not seen: keep one
// for one pass over the files, no longer.
class FilesBelow {
  public:
    explicit FilesBelow(std::filesystem::path root);
    ~FilesBelow();
    FilesBelow(const FilesBelow&) = delete;
    FilesBelow& operator=(const FilesBelow&) = delete;

    // As ReadBelow.
    FileRead Read(const std::string& rel, std::size_t limit);
    // The stamp of root/rel when it is a regular file (no link followed).
    std::optional<FileStamp> Stamp(const std::string& rel);

  private:
    // The open folder holding rel's file and the file's name; -1 and the error number
    // (ENOENT when it does not exist) when it cannot be opened.
    int FolderOf(const std::string& rel, std::string& name, int& error);

    std::filesystem::path root_;
    int base_ = -1;
    std::unordered_map<std::string, int> folders_;
};

// Fault points for tests: the hook is asked before every step that changes a file
// ("mkdir", "create", "write", "truncate", "close", "flush", "commit", "rename",
// "finish") and returns the error number that step then fails with (0: the step goes
// ahead). A kill test ends the process inside the hook.
namespace FileFaults {
using Hook = std::function<int(std::string_view step)>;
void Set(Hook hook);  // an empty hook removes it
}  // namespace FileFaults

class FileBatch {
  public:
    static constexpr std::string_view kJournal = "Save.journal";

    explicit FileBatch(std::filesystem::path root) : root_(std::move(root)) {}

    // Puts `bytes` for root/rel ("name" or "folder/name"; the names must be safe, see
    // IsSafeFileName). Putting the same file again replaces what was put.
    void Put(std::string rel, std::string bytes);
    bool Empty() const { return files_.empty(); }
    std::size_t Count() const { return files_.size(); }

    struct Written {
        std::string rel;
        FileStamp stamp;
    };
    // Writes every file put, all or nothing (see above). The reason when the batch
    // failed; then no file has changed, unless the reason says the batch will be
    // finished at the next start. `written` receives the stamp of every file written.
    std::optional<std::string> Commit(std::vector<Written>* written = nullptr);

  private:
    struct File {
        std::string rel;
        std::string bytes;
    };
    std::filesystem::path root_;
    std::vector<File> files_;
    std::unordered_map<std::string, std::size_t> index_;  // rel -> place in files_
};

// True when `name` can name a file directly inside a folder: not empty, not "." or
// "..", and free of '/', '\\', NUL, tab and line feeds.
bool IsSafeFileName(std::string_view name);

// Finishes a batch whose journal was committed (logged), then, with `sweep`, removes
// the temporary files an interrupted batch left in root and its folders. True when a
// batch was finished (files changed).
bool RecoverBatch(const std::filesystem::path& root, bool sweep);

}  // namespace Engine
