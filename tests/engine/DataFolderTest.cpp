// The data folder and writes that never leave half a file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Utf8.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// Checks where the data folder lies, that a write either replaces a whole file or leaves what was
// there, and how UTF-8 text is counted, cut and validated. The write tests each work in their own
// TempDir, which joins the process id and a random number into its name and removes itself with
// all its content at the end of the test. The folder test changes state shared by the whole
// process, the XDG_DATA_HOME variable and the override, so it resets both before it returns.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("bb-test-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(std::rand()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(DataFolder, FollowsXdgUnlessOverridden) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv gave. Later on, old only tells
    // whether the variable was set at all.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(DataFolder::Path(), fs::path("/tmp/xdg-here/brave-bear"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the XDG rules ignore relative paths
    EXPECT_NE(DataFolder::Path(), fs::path("relative/ignored/brave-bear"));
    DataFolder::SetOverride("/tmp/elsewhere");
    EXPECT_EQ(DataFolder::Path(), fs::path("/tmp/elsewhere"));
    DataFolder::SetOverride({});
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    fs::path file = dir.path / "Event0" / "s01_e00.json";
    // An empty result means success. TempDir makes only its own folder, so this write must also
    // create Event0.
    ASSERT_FALSE(AtomicWrite(file, "first").has_value());
    ASSERT_FALSE(AtomicWrite(file, "second, longer").has_value());
    EXPECT_EQ(ReadFile(file), "second, longer");
    int entries = 0;
    for (auto& e : fs::directory_iterator(file.parent_path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(AtomicWrite, FailureKeepsWhatWasThereAndLeavesNoTemporary) {
    TempDir dir;
    // A folder in the file's place makes the final rename fail, even for root.
    fs::path file = dir.path / "Task.json";
    fs::create_directories(file / "kept");
    auto error = AtomicWrite(file, "lost");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("rename"), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_directory(file / "kept"));
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);  // the temporary file is gone
}

TEST(Utf8, CountsAndCutsCodePoints) {
    const std::string text = "小熊a🧸";
    EXPECT_EQ(Utf8::Length(text), 4u);
    // Start and count are in code points, not bytes: 熊 is index 1 although it begins at byte 3.
    EXPECT_EQ(Utf8::Substr(text, 1, 2), "熊a");
    EXPECT_EQ(Utf8::At(text, 3), U'🧸');
    // An index past the four code points gives 0.
    EXPECT_EQ(Utf8::At(text, 9), 0u);
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    EXPECT_EQ(Utf8::Split("痛|痛||虫", "|"), (std::vector<std::string>{"痛", "痛", "", "虫"}));
    EXPECT_TRUE(Utf8::IsValid(text));
    EXPECT_FALSE(Utf8::IsValid("\xE5\xB0"));          // cut inside a character
    EXPECT_FALSE(Utf8::IsValid("\xC0\xAF"));          // overlong
    EXPECT_FALSE(Utf8::IsValid("\xED\xA0\x80"));      // surrogate
    EXPECT_EQ(Utf8::Length("\xE5\xB0"), 2u);          // malformed bytes count one each
}
