// Files below the data folder: reads with a limit that follow no link, and batches
// that write each file over where it is, whatever it held before.

#include "engine/FileBatch.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::FileRead;

// Checks reads below a root folder and batches of writes committed together. Folder gives each
// case a fresh root on disk, with plain stream helpers to set up and inspect files without going
// through the code under test. A batch collects files with Put and writes them in Commit, which
// can hand back a stamp for each file; those stamps are compared with StampBelow. Reads report a
// kind, a reason and the bytes, either through the single call ReadBelow or through one FilesBelow
// reader kept for several paths.
struct Folder {
    fs::path root;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "bb-filebatch-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // modifiable string.
        root = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        // With an error code remove_all reports failure instead of throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Put(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// What the file held before a batch wrote "{\n    \"isUnlock\": true\n}" over it.
struct Before {
    const char* what;
    // Tells a missing file from an empty one, since both cases have empty bytes.
    bool exists;
    std::string bytes;
};

TEST(FileBatch, EachFileHoldsExactlyItsNewBytesWhateverItHeldBefore) {
    const std::string fresh = "{\n    \"isUnlock\": true\n}";
    const std::vector<Before> cases = {
        {"no file", false, ""},
        {"an empty file", true, ""},
        {"a shorter file", true, "{}"},
        {"a file as long", true, "{\n    \"isUnlock\": 12345\n}"},
        {"a longer file", true,
         "{\n    \"isUnlock\": false,\n    \"stale\": \"" + std::string(9000, 'x') + "\"\n}"},
    };
    for (const Before& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        if (c.exists) f.Put("Badge0/brave.json", c.bytes);
        Engine::FileBatch batch(f.root);
        batch.Put("Badge0/brave.json", fresh);
        batch.Put("Task.json", "带着小熊去病房");
        std::vector<Engine::FileBatch::Written> written;
        // No value means success. Commit adds one entry to written for each file, with its
        // relative path and its stamp.
        ASSERT_EQ(batch.Commit(&written), std::nullopt);
        EXPECT_EQ(f.Get("Badge0/brave.json"), fresh);
        EXPECT_EQ(f.Get("Task.json"), "带着小熊去病房");
        // No journal may remain in the root once a commit has succeeded.
        EXPECT_FALSE(fs::exists(f.root / "Save.journal"));
        // The stamp handed back is the file's as it is now, so the next save can trust it.
        ASSERT_EQ(written.size(), 2u);
        for (const auto& w : written)
            EXPECT_EQ(Engine::StampBelow(f.root, w.rel), w.stamp) << w.rel;
    }
}

TEST(FileBatch, ALinkInAFilesPlaceIsReplacedAndItsTargetLeftAlone) {
    Folder f;
    f.Put("outside/secret.txt", "root:x:0:0");
    fs::create_directories(f.root / "data");
    // Writing through this link would overwrite the file outside the data folder, so the batch has
    // to replace the link itself.
    fs::create_symlink(f.root / "outside/secret.txt", f.root / "data/Task.json");
    Engine::FileBatch batch(f.root / "data");
    batch.Put("Task.json", "带着小熊去病房");
    ASSERT_EQ(batch.Commit(), std::nullopt);
    EXPECT_FALSE(fs::is_symlink(f.root / "data/Task.json"));
    EXPECT_EQ(f.Get("data/Task.json"), "带着小熊去病房");
    EXPECT_EQ(f.Get("outside/secret.txt"), "root:x:0:0");
}

// Sizes around the limit: the file is read whole, or refused whole.
TEST(FileBatch, AReadTakesTheWholeFileUpToItsLimitAndRefusesMore) {
    struct Case {
        std::size_t size, limit;
        FileRead::Kind kind;
    };
    // The limit is inclusive: with limit 16, a file of 16 bytes is read and one of 17 is refused.
    // The pair at 70000 and 70001 checks the same edge on a larger file.
    const std::vector<Case> cases = {
        {0, 16, FileRead::Kind::Read},         {15, 16, FileRead::Kind::Read},
        {16, 16, FileRead::Kind::Read},        {17, 16, FileRead::Kind::Refused},
        {70000, 70000, FileRead::Kind::Read},  {70001, 70000, FileRead::Kind::Refused},
        {5000, 1 << 20, FileRead::Kind::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
        Folder f;
        std::string bytes;
        // The letters repeat every 26 bytes, so byte 26 is 'a' again. A block of 4096 bytes is no
        // multiple of 26, so such a block read into the wrong place shows in the comparison.
        for (std::size_t i = 0; i < c.size; ++i) bytes += char('a' + i % 26);
        f.Put("Event0/s01_e00.json", bytes);
        FileRead read = Engine::ReadBelow(f.root, "Event0/s01_e00.json", c.limit);
        EXPECT_EQ(read.kind, c.kind) << read.reason;
        if (c.kind == FileRead::Kind::Read) {
            EXPECT_EQ(read.bytes, bytes);
            EXPECT_EQ(Engine::LastReadStamp(), Engine::StampBelow(f.root, "Event0/s01_e00.json"));
        } else {
            // The case before each refused one was read and left a stamp, as 16 bytes did before
            // 17. A refusal must clear it, or the caller would take an older read's stamp for this
            // file's.
            EXPECT_EQ(Engine::LastReadStamp(), std::nullopt);
        }
    }
}

// One reader for a whole load keeps its folders open; it must still see a folder that
// was missing when it first looked, and refuse links as a single read does.
TEST(FilesBelow, SeesAFolderMadeAfterItLookedAndFollowsNoLink) {
    Folder f;
    Engine::FilesBelow files(f.root);
    EXPECT_EQ(files.Read("Event0/s01_e00.json", 1024).kind, FileRead::Kind::Missing);
    EXPECT_EQ(files.Stamp("Event0/s01_e00.json"), std::nullopt);
    f.Put("Event0/s01_e00.json", R"({"eventIndex": 2})");
    FileRead read = files.Read("Event0/s01_e00.json", 1024);
    ASSERT_EQ(read.kind, FileRead::Kind::Read);
    EXPECT_EQ(read.bytes, R"({"eventIndex": 2})");
    EXPECT_EQ(files.Stamp("Event0/s01_e00.json"),
              Engine::StampBelow(f.root, "Event0/s01_e00.json"));

    f.Put("outside/s01_e00.json", R"({"eventIndex": 9})");
    // One link stands in the middle of a path, as a folder, and the other at its end, as a file.
    // Both lead to a file that exists, so a reader that followed them would succeed.
    fs::create_directory_symlink(f.root / "outside", f.root / "Item0");
    fs::create_symlink(f.root / "outside/s01_e00.json", f.root / "Event0/link.json");
    struct Case {
        const char* rel;
        const char* reason;
    };
    // The last path would still end up inside the root, yet it is refused like the one that climbs
    // out of it: a ".." is not accepted as a part of the path wherever it stands.
    for (const Case& c : std::vector<Case>{{"Item0/s01_e00.json", "is a link or not a folder"},
                                           {"Event0/link.json", "is a link"},
                                           {"../outside/s01_e00.json", "not a name"},
                                           {"Event0/../outside/s01_e00.json", "not a name"}}) {
        SCOPED_TRACE(c.rel);
        FileRead refused = files.Read(c.rel, 1024);
        EXPECT_EQ(refused.kind, FileRead::Kind::Refused);
        EXPECT_NE(refused.reason.find(c.reason), std::string::npos) << refused.reason;
        // Stamp gives no value for a refused path, just as for a missing file, so only the kind
        // from Read tells the two apart.
        EXPECT_EQ(files.Stamp(c.rel), std::nullopt);
    }
}

}  // namespace
