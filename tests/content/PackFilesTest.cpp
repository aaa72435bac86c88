// Paths an author writes stay inside the pack.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/PackFiles.h"

namespace fs = std::filesystem;

// The pack folder and a PNG beside it are both real, so each link in the pack has a target that
// exists. A refusal then comes from where the path leads, not from a file that is absent. The
// process id keeps runs at the same time out of each other's folders.
TEST(PackFiles, RefusesEveryWayOutOfThePack) {
    fs::path root = fs::temp_directory_path() / ("bb-pack-" + std::to_string(::getpid()));
    fs::path outside = fs::temp_directory_path() / ("bb-outside-" + std::to_string(::getpid()) + ".png");
    fs::create_directories(root / "art");
    std::ofstream(root / "art" / "bear.png") << "png";
    std::ofstream(outside) << "secret";
    fs::create_symlink(outside, root / "art" / "link.png");
    fs::create_directory_symlink(fs::temp_directory_path(), root / "tmp");

    Content::PackFiles files(root);
    struct Case {
        const char* path;
        const char* reason;  // empty: allowed
    };
    const Case cases[] = {
        {"art/bear.png", ""},
        {"art/./bear.png", ""},
        {"/etc/passwd", "absolute path"},
        {"../outside.png", "may not use \"..\""},
        {"art/../../x", "may not use \"..\""},
        {"art/link.png", "leads outside the pack"},
        {"tmp/anything", "leads outside the pack"},
        {"art/none.png", "missing file"},
        {"", "empty file name"},
    };
    for (const Case& c : cases) {
        std::string reason;
        auto resolved = files.Resolve(c.path, reason);
        // An empty `reason` string marks a path that must resolve.
        if (*c.reason == 0) {
            EXPECT_TRUE(resolved) << c.path << ": " << reason;
        } else {
            EXPECT_FALSE(resolved) << c.path;
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.path << ": " << reason;
        }
    }
    // Listings do not follow links either.
    EXPECT_EQ(files.List("", ".png"), (std::vector<std::string>{"art/bear.png"}));
    // remove_all deletes a link itself and does not follow it, so "tmp" goes without the temporary
    // folder it points to. The PNG outside the pack needs its own removal.
    fs::remove_all(root);
    fs::remove(outside);
}
