// The layers of src/, lowest first: a file may include its own folder and the folders
// before it, never one after it. The window backend (engine/sdl) is below the game but
// only the program itself (app) may include it. docs/architecture.md draws the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the C++ files under src/ and fails when a quoted include names a folder that stands later
// in this list. A folder's position here is its rank, so the order of the entries is the rule
// itself. The first test walks the tree and hands each file's text to UpwardIncludes, whose
// violations Describe turns into the failure message. The second test feeds the same function
// short made-up files, which checks the rule and its messages without the disk.
const std::vector<std::string> kLayers = {"engine",    "engine/sdl", "model",   "core",
                                          "audio",     "world",      "save",    "ui",
                                          "minigames", "dialog",     "content", "app"};

// The whole string has to match, so a nested folder needs an entry of its own: "engine" gives 0,
// "engine/sdl" gives 1, "app" gives 11. An unlisted folder gives -1.
int RankOf(const std::string& folder) {
    auto found = std::find(kLayers.begin(), kLayers.end(), folder);
    return found == kLayers.end() ? -1 : static_cast<int>(found - kLayers.begin());
}

struct Violation {
    std::string file;
    int line;
    std::string message;
};

// The folder of a path inside src/ ("dialog/DialogCtrl.cpp" -> "dialog").
std::string FolderOf(const std::string& path) {
    // Cutting at the last slash keeps nested folders whole: "engine/sdl/SdlPlatform.h" gives
    // "engine/sdl". A bare file name gives an empty string, which has no rank.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Every include of `text` (the file `path`, relative to src/) that points up the layers.
std::vector<Violation> UpwardIncludes(const std::string& path, const std::string& text) {
    // Only the quoted form matches, and only at the start of a line apart from blanks, so an
    // include behind // is not counted. It is static because building a regex is costly and this
    // runs once per file.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Violation> found;
    const std::string from = FolderOf(path);
    const int fromRank = RankOf(from);
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string to = FolderOf(m[1]);
        const int toRank = RankOf(to);
        // This test comes before the one on fromRank, so a file in an unlisted folder is reported
        // only once it includes something from a listed one.
        if (toRank < 0 || to == from) continue;  // a standard or a same-folder header
        // The order of these branches matters. engine/sdl has rank 1, so the rank comparison alone
        // would let model and the layers after it include the backend; its own branch has to come
        // first.
        if (fromRank < 0) {
            found.push_back({path, n, "the folder " + from + " is not in the layer order"});
        } else if (to == "engine/sdl" && from != "app") {
            found.push_back({path, n,
                             "includes " + std::string(m[1]) +
                                 ": only app may include the window backend engine/sdl"});
        } else if (toRank > fromRank) {
            found.push_back({path, n,
                             "includes " + std::string(m[1]) + ": " + from + " lies below " + to +
                                 " and may include only the layers under it"});
        }
    }
    return found;
}

std::string Describe(const std::vector<Violation>& violations) {
    std::string out;
    for (const Violation& v : violations)
        out += v.file + ":" + std::to_string(v.line) + ": " + v.message + "\n";
    return out;
}

TEST(LayerOrderTest, NoFileUnderSrcIncludesALayerAboveItsOwn) {
    const std::filesystem::path src = std::filesystem::path(BB_SOURCE_DIR) / "src";
    std::vector<Violation> all;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The path is made relative to src/ and written with forward slashes on every platform,
        // because FolderOf splits at '/' and kLayers uses the same form.
        const std::string rel = std::filesystem::relative(entry.path(), src).generic_string();
        for (Violation& v : UpwardIncludes(rel, text.str())) all.push_back(std::move(v));
    }
    // An empty or nearly empty directory would give no violations and pass, so a minimum number of
    // files is required. The 100 is a floor, not the real count.
    EXPECT_GT(files, 100) << "the source tree was not found under " << src;
    EXPECT_TRUE(all.empty()) << Describe(all);
}

TEST(LayerOrderTest, NamesTheFileTheLineAndTheRuleOfAnUpwardInclude) {
    struct Case {
        const char* path;
        const char* text;
        int line;  // 0: allowed
        const char* rule;
    } cases[] = {
        {"core/UIParts.cpp", "#include <string>\n#include \"dialog/DialogCtrl.h\"\n", 2,
         "core lies below dialog"},
        {"world/DialogSet.cpp", "  #  include \"ui/TaskUICtrl.h\"\n", 1, "world lies below ui"},
        {"ui/Window.cpp", "#include \"engine/sdl/SdlPlatform.h\"\n", 1,
         "only app may include the window backend"},
        {"games/New.cpp", "#include \"core/IDialog.h\"\n", 1, "not in the layer order"},
        {"dialog/DialogCtrl.cpp", "#include \"world/DialogSet.h\"\n#include \"core/IDialog.h\"\n",
         0, ""},
        {"app/App.cpp", "#include \"engine/sdl/SdlPlatform.h\"\n", 0, ""},
        {"ui/TaskUICtrl.cpp", "#include \"ui/TaskUICtrl.h\"\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<Violation> found = UpwardIncludes(c.path, c.text);
        if (c.line == 0) {
            EXPECT_TRUE(found.empty()) << Describe(found);
            continue;
        }
        // This must be an ASSERT, since found[0] is read below and would be out of range on an
        // empty result. A failure here ends the test, so the cases after it do not run.
        ASSERT_EQ(found.size(), 1u) << Describe(found);
        EXPECT_EQ(found[0].file, c.path);
        EXPECT_EQ(found[0].line, c.line);
        EXPECT_NE(found[0].message.find(c.rule), std::string::npos) << found[0].message;
    }
}

}  // namespace
