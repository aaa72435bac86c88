// `brave-bear check` reads the quiz text of the forest quiz with the game's own reader:
// each way of writing a quiz the game cannot play is refused at the quiz file's line, in
// a copy of the game's pack.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/ContentPack.h"
#include "content/PackFiles.h"
#include "content/StoryCheck.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = BB_SOURCE_DIR;
const std::string kQuiz = "texts/quiz/forest_quiz.txt";

// Gives a test its own copy of the game's pack to edit through Read and Write. Check then loads
// the copy from disk, so an edit counts only once Write has stored it.
struct GamePackCopy {
    fs::path root;
    GamePackCopy() {
        // The process id tells runs apart and the counter tells copies within one run apart; the
        // last test holds two copies at once.
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("bb-quiz-check-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // fs::copy with these options fails on a file that already exists, so a folder left under
        // the same name has to go first.
        fs::remove_all(root);
        fs::copy(kSource / "content", root, fs::copy_options::recursive);
    }
    ~GamePackCopy() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Read(const std::string& file) const {
        // Binary mode keeps every byte as it is, so an edit changes only the text it replaces and
        // line ends stay the same.
        std::ifstream in(root / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root / file, std::ios::binary) << text;
    }
    // When the pack does not load, the story check is skipped and the result holds the loader's
    // problems alone.
    Content::Problems Check() const {
        Content::Problems problems;
        Engine::Scene scene;
        std::unique_ptr<Content::ContentPack> pack = Content::LoadPack(root, scene, problems);
        if (pack) Content::CheckStory(*pack, scene, Content::PackFiles(root), problems);
        return problems;
    }
};

// Joins the errors, a line each, for failure messages and for the searches in the last test.
// Warnings are left out.
std::string Errors(const Content::Problems& problems) {
    std::string all;
    for (const Content::Problem& p : problems.List())
        if (p.severity == Content::Severity::Error)
            all += p.file + ": " + p.where + ": " + p.reason + "\n";
    return all;
}

TEST(QuizCheck, TheShippedQuizHasNothingToReport) {
    GamePackCopy pack;
    const Content::Problems problems = pack.Check();
    for (const Content::Problem& p : problems.List()) EXPECT_NE(p.file, kQuiz) << p.reason;
}

// Each case gets a fresh copy, so one broken quiz cannot add errors to the next.
TEST(QuizCheck, AQuizTheGameCannotPlayIsRefusedAtItsLine) {
    struct Case {
        const char* name;
        const char* from;  // the first of these in the shipped quiz …
        const char* to;    // … becomes this
        const char* line;  // the line reported holds these words, after the edit
        const char* because;
    };
    const Case cases[] = {
        {"a line without the colon", "提示：可以选不止一个哦！", "提示可以选不止一个哦！",
         "提示可以选不止一个哦！", "no \"：\""},
        {"an option without its comment", "#3：把手藏起来：藏起来没法打针，病会好得慢哦。",
         "#3：把手藏起来", "#3：把手藏起来", "no comment"},
        {"an option past the four places", "#4：只喝汽水：", "#5：只喝汽水：", "#5：只喝汽水：",
         "1 to 4"},
        {"a question with no right option", "正确答案：0,1,0\n#1：乱动手臂",
         "正确答案：0,0,0\n#1：乱动手臂", "正确答案：0,0,0", "no right option"},
        {"a right option without its line", "正确答案：1,0,0\n#1：用肥皂洗手",
         "正确答案：0,0,0,1\n#1：用肥皂洗手", "正确答案：0,0,0,1", "no line #4"},
    };
    for (const Case& c : cases) {
        GamePackCopy pack;
        std::string text = pack.Read(kQuiz);
        const std::size_t at = text.find(c.from);
        // Stops the test when the shipped text has changed, since an edit that changes nothing
        // would prove nothing.
        ASSERT_NE(at, std::string::npos) << c.name << ": the quiz no longer holds " << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        pack.Write(kQuiz, text);
        const std::size_t lineAt = text.find(c.line);
        const std::string where =
            "line " + std::to_string(1 + std::count(text.begin(), text.begin() + lineAt, '\n'));

        const Content::Problems problems = pack.Check();
        EXPECT_EQ(problems.ErrorCount(), 1u) << c.name << "\n" << Errors(problems);
        bool found = false;
        // One and the same problem must have the right severity, file, place and reason; matches
        // spread over several problems do not count.
        for (const Content::Problem& p : problems.List())
            found |= p.severity == Content::Severity::Error && p.file == kQuiz &&
                     p.where == where && p.reason.find(c.because) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": nothing at " << where << "\n" << Errors(problems);
    }
}

TEST(QuizCheck, AnEmptyQuizAndAGameWithoutOneAreRefused) {
    GamePackCopy pack;
    pack.Write(kQuiz, "\n|\n");
    Content::Problems problems = pack.Check();
    EXPECT_NE(Errors(problems).find(kQuiz + ": line 1: the quiz has no question"),
              std::string::npos)
        << Errors(problems);

    GamePackCopy without;
    const std::string file = "templates/MiniGame22Question.json";
    std::string json = without.Read(file);
    // The comma belongs to the text taken out, because the key alone would leave a stray comma and
    // the file would fail as JSON instead of for its missing quiz.
    const std::string asset = "\"questionAsset\": \"forest_quiz\",";
    ASSERT_NE(json.find(asset), std::string::npos);
    json.replace(json.find(asset), asset.size(), "");
    without.Write(file, json);
    problems = without.Check();
    EXPECT_NE(Errors(problems).find(file), std::string::npos) << Errors(problems);
    EXPECT_NE(Errors(problems).find("has no quiz text"), std::string::npos) << Errors(problems);
}

}  // namespace
