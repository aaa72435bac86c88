// `brave-bear check` and the story: a small sound pack (tests/fixtures/packs/checked)
// with the mistakes a new author makes planted in a copy, one at a time, each refused
// with the file and the line or JSON pointer it is in; warnings that do not fail; a
// hundred mistakes reported together; and the packs we ship still passing.
//
// Sections: the planted pack - mistakes - warnings - many at once - packs that pass.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CheckCommand.h"
#include "content/ContentPack.h"
#include "content/PackFiles.h"
#include "content/StoryCheck.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = BB_SOURCE_DIR;
// Every planted case starts from this pack. It has to pass without a single warning, or the exact
// problem counts below would be off.
const fs::path kChecked = kSource / "tests/fixtures/packs/checked";

// ---- the planted pack --------------------------------------------------------------------

// One change to one file of the pack: the first `from` becomes `to`.
struct Edit {
    // `from` is matched byte for byte and may run over several lines. An empty `to` deletes the
    // text, as MiniGameReturnsToAMissingSection does.
    std::string file, from, to;
};

// A copy of the checked pack in a temporary folder, removed again at the end.
class PlantedPack {
  public:
    PlantedPack() {
        // Together with the process id this gives each copy a folder name of its own, both within
        // one run and between runs at the same time.
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("bb-check-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::copy(kChecked, root_, fs::copy_options::recursive);
    }
    ~PlantedPack() {
        // The overload that takes an error code reports a failed removal there instead of
        // throwing, and an exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The destructor deletes the folder, so two objects with one root would pull it away from each
    // other.
    PlantedPack(const PlantedPack&) = delete;
    PlantedPack& operator=(const PlantedPack&) = delete;

    const fs::path& Root() const { return root_; }
    std::string Read(const std::string& file) const {
        // Binary mode hands over the bytes unchanged, which keeps offsets, newline counts and the
        // Chinese text the same through reading and writing back.
        std::ifstream in(root_ / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root_ / file, std::ios::binary) << text;
    }
    // Applies `edit`; false when its `from` is not in the file (the table is stale).
    bool Apply(const Edit& edit) const {
        // The file is read afresh for each edit, so a later edit of the same file works on the
        // result of the earlier one. ItemKeyThatNamesTwoItems edits records.json twice this way.
        std::string text = Read(edit.file);
        const std::size_t at = text.find(edit.from);
        if (at == std::string::npos) return false;
        // Both the position and the size count bytes, so multi-byte characters are replaced whole.
        // Further places that hold the same text stay as they are.
        text.replace(at, edit.from.size(), edit.to);
        Write(edit.file, text);
        return true;
    }
    // "line N" of the first line of `file` that holds `words`; empty when none does.
    std::string LineOf(const std::string& file, const std::string& words) const {
        const std::string text = Read(file);
        const std::size_t at = text.find(words);
        if (at == std::string::npos) return {};
        return "line " + std::to_string(1 + std::count(text.begin(), text.begin() + at, '\n'));
    }

  private:
    fs::path root_;
};

// What check says about a pack: its exit status and output, and the problems themselves.
struct Verdict {
    // The tests expect 0 for a pack that passes and 2 for one that is refused, so -1 cannot be
    // taken for either.
    int status = -1;
    std::string out, err;
    // Filled by a second pass over the pack, not parsed from `out` or `err`.
    Content::Problems problems;

    // Used for failure messages, so that a wrong count shows which errors were found. Warnings are
    // left out.
    std::string Errors() const {
        std::string all;
        for (const Content::Problem& p : problems.List())
            if (p.severity == Content::Severity::Error)
                all += p.file + ": " + p.where + ": " + p.reason + "\n";
        return all;
    }
};

// Goes over the folder twice. CheckPack gives the exit status and the printed text, then the
// loader and the story check run directly to give the problems as data. The folder must stay
// unchanged in between, or the two halves of the verdict would describe different packs.
Verdict Check(const fs::path& folder) {
    Verdict verdict;
    std::ostringstream out, err;
    verdict.status = App::CheckPack(folder, out, err);
    verdict.out = out.str();
    verdict.err = err.str();
    std::unique_ptr<Content::ContentPack> pack;  // outlives the scene
    Engine::Scene scene;
    pack = Content::LoadPack(folder, scene, verdict.problems);
    // A pack that does not load has no story to check; the verdict then holds only what the loader
    // reported.
    if (pack) Content::CheckStory(*pack, scene, Content::PackFiles(folder), verdict.problems);
    return verdict;
}

// The problem of `severity` in `file` at `where`; none when check reported none there.
const Content::Problem* Found(const Verdict& verdict, Content::Severity severity,
                              const std::string& file, const std::string& where) {
    // Severity, file and place must match exactly, and the first match wins. The reason is not
    // compared here, so a test can show the wording it got when that is not the one it wanted.
    for (const Content::Problem& p : verdict.problems.List())
        if (p.severity == severity && p.file == file && p.where == where) return &p;
    return nullptr;
}

// Where a planted mistake must be reported: a JSON pointer, or the line that holds
// `lineWith` after the edits.
struct Expected {
    // A text case fills `lineWith` and a JSON case fills `pointer`. Both stay empty when the
    // problem belongs to the file as a whole, as for MiniGameReturnsToAMissingSection.
    std::string file;
    std::string lineWith;  // for texts
    // Array positions count from 0: "/objects/1/children/1" is the second child of the second
    // object.
    std::string pointer;   // for JSON files
    std::string because;   // words of the reason
};

// A row of either table below. The edits are applied in order, and `expected` describes the pack
// after the last of them. The warning test does not read `errors`.
struct Planted {
    std::string name;
    std::vector<Edit> edits;
    Expected expected;
    // A case sets it higher when one change breaks several places. NoMapToStartOn renames the map
    // s01 and counts 3: the missing start map and the two script lines that name s01.
    std::size_t errors = 1;  // the fixture is otherwise sound: nothing else is reported
};

// GoogleTest prints a parameter through this operator; without it the output would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Planted& p) {
    return out << p.name;
}

// The name becomes the last part of the test's full name. GoogleTest accepts only letters, digits
// and underscores there, and no name twice in one table, so the rows are named to suit.
std::string NameOf(const ::testing::TestParamInfo<Planted>& info) {
    return info.param.name;
}

// ---- mistakes ------------------------------------------------------------------------------

const Planted kMistakes[] = {
    // The ten a new author makes first.
    {"DhToAMissingSection",
     {{"texts/s02_e01.txt", "谢谢你！\n>DH_1_结束", "谢谢你！\n>DH_7_结束"}},
     {"texts/s02_e01.txt", ">DH_7_结束", "", "section 7"}},
    {"MisspeltEventInAJump",
     {{"texts/s01_e01.txt", ">事件_跳转_s02_e01_0", ">事件_跳转_s02_e10_0"}},
     {"texts/s01_e01.txt", ">事件_跳转_s02_e10_0", "", "s02_e10"}},
    {"UnknownItem",
     {{"texts/s01_e01.txt", ">道具_更新_创可贴", ">道具_更新_创口贴"}},
     {"texts/s01_e01.txt", ">道具_更新_创口贴", "", "创口贴"}},
    {"MiniGameReturnsToAMissingSection",
     {{"texts/s02_e01.txt", "|>姓名_护士\n抽完啦，你真棒！\n>DH_1_结束\n", ""}},
     {"templates/MiniGame01Blood.json", "", "", "texts/s02_e01.txt"}},
    {"ChoiceConditionOnAMissingTrigger",
     {{"texts/s01_e01.txt", "_TR_抱抱_0", "_TR_抱一抱_0"}},
     {"texts/s01_e01.txt", "_TR_抱一抱_0", "", "抱一抱"}},
    {"UnclosedColourMark",
     {{"texts/s01_e01.txt", "你【真勇敢】！", "你【真勇敢！"}},
     {"texts/s01_e01.txt", "你【真勇敢！", "", "not closed"}},
    {"SceneToAMissingMap",
     {{"texts/s01_e01.txt", ">场景_s01_s02", ">场景_s01_s03"}},
     {"texts/s01_e01.txt", ">场景_s01_s03", "", "s03"}},
    {"SectionsThatContinueInEachOther",
     {{"texts/role_bear.txt",
       "|>姓名_小熊\n我还没有创可贴。\n>DH_2_结束\n|>姓名_小熊\n有创可贴就不怕啦。\n>DH_2_结束",
       "|>DH_4_继续\n|>DH_3_继续"}},
     {"texts/role_bear.txt", ">DH_4_继续", "", "circle"},
     2},
    {"EventObjectLeftOutOfThePool",
     {{"records/records.json", "\"eventPool\": [\"s01_e01\", \"role_bear\", \"s02_e01\"]",
       "\"eventPool\": [\"s01_e01\", \"role_bear\"]"}},
     {"scene.json", "", "/objects/1/children/1/children/0", "AllEvents"},
     // The script's own 事件 line can no longer find the event either.
     2},
    {"ItemMatchToAMissingSection",
     {{"texts/item_match.txt", "创可贴|s02_e01|1|2", "创可贴|s02_e01|1|12"}},
     {"texts/item_match.txt", "创可贴|s02_e01|1|12", "", "section 12"}},

    // More of the same family.
    {"ItemMatchAtAMissingStep",
     {{"texts/item_match.txt", "创可贴|s02_e01|1|2", "创可贴|s02_e01|8|2"}},
     {"texts/item_match.txt", "创可贴|s02_e01|8|2", "", "section 8"}},
    {"ItemMatchWithAnUnknownItem",
     {{"texts/item_match.txt", "创可贴|", "绷带|"}},
     {"texts/item_match.txt", "绷带|", "", "绷带"}},
    {"ItemKeyThatNamesTwoItems",
     {{"records/records.json", "\"itemDataPool\": [\"item_bandage\"]",
       "\"itemDataPool\": [\"item_bandage\", \"item_patch\"]"},
      {"records/records.json", "{ \"type\": \"ItemPoolSo\"",
       "{ \"type\": \"ItemDataSo\", \"name\": \"item_patch\", \"itemDefaultSet\": { \"id\": "
       "\"可贴\" } },\n  { \"type\": \"ItemPoolSo\""}},
     // Both item lines of the scripts name 创可贴, which holds 可贴 too.
     {"texts/s01_e01.txt", ">道具_更新_创可贴", "", "more than one item"},
     3},
    {"MiniGameFragmentOfTwoNames",
     {{"texts/role_bear.txt", ">小游戏_10", ">小游戏_1"}},
     {"texts/role_bear.txt", ">小游戏_1", "", "MiniGame01Blood, MiniGame10DeMetal"}},
    {"MiniGameThatReturnsToTheStartingScriptsMissingSection",
     // Sections 2 to 4 go: the game won from section 0 continues in section 2.
     {{"texts/role_bear.txt",
       "|>姓名_小熊\n金属都拿掉啦！\n>道具_包含_创可贴_x_3_4\n|>姓名_小熊\n我还没有创可贴。\n>DH_2_"
       "结束\n|>姓名_小熊\n有创可贴就不怕啦。\n>DH_2_结束\n",
       ""}},
     {"texts/role_bear.txt", ">小游戏_10", "", "section 2"}},
    {"ConditionOnAMissingSection",
     {{"texts/s01_e01.txt", ">判断_抱抱_1_x_3_2", ">判断_抱抱_1_x_3_9"}},
     {"texts/s01_e01.txt", ">判断_抱抱_1_x_3_9", "", "section 9"}},
    {"ConditionOnAMissingTrigger",
     {{"texts/s01_e01.txt", ">判断_抱抱_1_x_3_2", ">判断_抱抱了_1_x_3_2"}},
     {"texts/s01_e01.txt", ">判断_抱抱了_1_x_3_2", "", "抱抱了"}},
    {"TriggerThatDoesNotExist",
     {{"texts/s01_e01.txt", ">触发_抱抱_1", ">触发_拥抱_1"}},
     {"texts/s01_e01.txt", ">触发_拥抱_1", "", "拥抱"}},
    {"TriggerStepWithoutADigit",
     {{"texts/s01_e01.txt", ">触发_抱抱_1", ">触发_抱抱_+a"}},
     {"texts/s01_e01.txt", ">触发_抱抱_+a", "", "digit"}},
    {"UnknownBadge",
     {{"texts/s01_e01.txt", ">徽章_爱心徽章", ">徽章_勇敢徽章"}},
     {"texts/s01_e01.txt", ">徽章_勇敢徽章", "", "勇敢徽章"}},
    {"UnknownAchievement",
     {{"texts/s01_e01.txt", ">成就_第一次抽血", ">成就_第一次打针"}},
     {"texts/s01_e01.txt", ">成就_第一次打针", "", "第一次打针"}},
    {"RoleThatDoesNotExist",
     {{"texts/s01_e01.txt", ">角色_移动_R1小熊_", ">角色_移动_R2小熊_"}},
     {"texts/s01_e01.txt", ">角色_移动_R2小熊_", "", "R2小熊"}},
    {"RoleToAPlaceWithoutItsObject",
     {{"texts/s01_e01.txt", ">角色_移动_R1小熊_s02_e02", ">角色_移动_R1小熊_s02_e03"}},
     {"texts/s01_e01.txt", ">角色_移动_R1小熊_s02_e03", "", "s02_e03"}},
    {"AnimationObjectThatIsNotOnTheMap",
     {{"texts/s01_e01.txt", ">动画_显示_s01_星星", ">动画_显示_s01_月亮"}},
     {"texts/s01_e01.txt", ">动画_显示_s01_月亮", "", "s01_月亮"}},
    {"PictureTheEventDoesNotHave",
     {{"texts/s01_e01.txt", ">动画_显示_s01_星星", ">事件_切图_s01_e01_1"}},
     {"texts/s01_e01.txt", ">事件_切图_s01_e01_1", "", "no picture 1"}},
    {"UnknownCommandWord",
     {{"texts/s01_e01.txt", ">徽章_爱心徽章", ">勋章_爱心徽章"}},
     {"texts/s01_e01.txt", ">勋章_爱心徽章", "", "no command"}},
    {"UnknownSubWord",
     {{"texts/s01_e01.txt", ">道具_更新_创可贴", ">道具_给_创可贴"}},
     {"texts/s01_e01.txt", ">道具_给_创可贴", "", "\"给\""}},
    {"CommandWithoutItsFields",
     {{"texts/s02_e01.txt", ">道具_出示_创可贴_x_2_3", ">道具_出示_创可贴_x_2"}},
     {"texts/s02_e01.txt", ">道具_出示_创可贴_x_2", "", "field 5"}},
    {"DhWithAWordForANumber",
     {{"texts/s02_e01.txt", "谢谢你！\n>DH_1_结束", "谢谢你！\n>DH_一_结束"}},
     {"texts/s02_e01.txt", ">DH_一_结束", "", "not a whole number"}},
    {"ChoiceWithoutItsSection",
     {{"texts/s01_e01.txt", "#选项_去采血室_x_5", "#选项_去采血室"}},
     {"texts/s01_e01.txt", "#选项_去采血室", "", "field 3"}},
    {"ChoiceToAMissingSection",
     {{"texts/s01_e01.txt", "#选项_去采血室_x_5", "#选项_去采血室_x_6"}},
     {"texts/s01_e01.txt", "#选项_去采血室_x_6", "", "section 6"}},
    {"TextInAChoiceSection",
     {{"texts/s01_e01.txt", "#选项_去采血室_x_5", "#选项_去采血室_x_5\n想一想哦。"}},
     {"texts/s01_e01.txt", "想一想哦。", "", "choice lines only"}},
    {"ColourMarkClosedWithTheOtherColour",
     {{"texts/s01_e01.txt", "这是[创可贴]", "这是[创可贴】"}},
     {"texts/s01_e01.txt", "这是[创可贴】", "", "not opened"}},
    {"SectionThatContinuesInItself",
     {{"texts/s01_e01.txt", ">判断_抱抱_1_x_3_2", ">DH_1_继续"}},
     {"texts/s01_e01.txt", ">DH_1_继续", "", "circle"}},
    {"NoMapToStartOn",
     {{"scene.json", "{ \"name\": \"s01\", \"children\"", "{ \"name\": \"s03\", \"children\""}},
     {"scene.json", "", "/objects/1", "no map s01"},
     // The scripts' 场景 and 动画 lines name s01 too.
     3},
    {"TwoMapsWithOneKey",
     {{"scene.json", "{ \"name\": \"s02\", \"active\"", "{ \"name\": \"s01_采血室\", \"active\""}},
     {"scene.json", "", "/objects/1/children/1", "one key \"s01\""},
     // The 场景 line's s02 is gone.
     2},
    {"TwoObjectsShareOneRecord",
     {{"scene.json", "\"eventData\": \"s02_e01\"", "\"eventData\": \"s01_e01\""}},
     {"scene.json", "", "/objects/1/children/1/children/0", "share the record s01_e01"}},
    {"MisspeltBoundOperation",
     {{"templates/MiniGame01Blood.json", "\"ChooseTool\"", "\"ChoseTool\""}},
     {"templates/MiniGame01Blood.json", "", "/children/0/children/0/components/1/onClick/0",
      "ChoseTool"}},
    {"BoundArgumentOfTheWrongKind",
     {{"scene.json", "\"operation\": \"SetActive\", \"argument\": true",
       "\"operation\": \"SetActive\", \"argument\": \"true\""}},
     {"scene.json", "", "/objects/3/children/0/components/1/onClick/0", "true or false"}},
};

// Mistakes and warnings have a class each because every test of a class runs for every row its
// table supplies, and the two kinds expect opposite exit statuses.
class PlantedMistake : public ::testing::TestWithParam<Planted> {};

// Breaks a fresh copy, works out where the report must be, and then looks at the verdict from both
// sides: what the command returned and printed, and the problem as data with its reason.
TEST_P(PlantedMistake, IsRefusedWithItsFileAndPlace) {
    const Planted& planted = GetParam();
    PlantedPack pack;
    // An edit that finds nothing to replace ends the test here, so a stale row shows up as such
    // and not as a mistake that check overlooked.
    for (const Edit& edit : planted.edits)
        ASSERT_TRUE(pack.Apply(edit)) << edit.file << " no longer holds: " << edit.from;
    const Expected& expected = planted.expected;
    // The line is looked up only after the edits, since `lineWith` quotes the changed text and an
    // edit may add or remove lines above it. A JSON pointer is written in the row and needs no
    // lookup.
    const std::string where = expected.lineWith.empty()
                                  ? expected.pointer
                                  : pack.LineOf(expected.file, expected.lineWith);

    const Verdict verdict = Check(pack.Root());
    EXPECT_EQ(verdict.status, 2) << verdict.out << verdict.err;
    // A problem of the whole file has no place, so only the file name is looked for in that case.
    EXPECT_NE(verdict.err.find(expected.file + (where.empty() ? "" : ": " + where)),
              std::string::npos)
        << verdict.err;
    const Content::Problem* found = Found(verdict, Content::Severity::Error, expected.file, where);
    // Has to end the test on failure, because the next check reads through the pointer.
    ASSERT_NE(found, nullptr) << "nothing reported at " << expected.file << ": " << where << "\n"
                              << verdict.Errors();
    EXPECT_NE(found->reason.find(expected.because), std::string::npos) << found->reason;
    // An exact count catches both a mistake that sets off extra errors and one that hides another.
    EXPECT_EQ(verdict.problems.ErrorCount(), planted.errors) << verdict.Errors();
}

// Makes one test a row, with names such as
// "StoryCheck/PlantedMistake.IsRefusedWithItsFileAndPlace/UnknownItem", so a single row can be run
// by filter.
INSTANTIATE_TEST_SUITE_P(StoryCheck, PlantedMistake, ::testing::ValuesIn(kMistakes), NameOf);

// ---- warnings ------------------------------------------------------------------------------

const Planted kWarnings[] = {
    {"SpeakerWithoutAPicture",
     {{"texts/s02_e01.txt", ">姓名_护士\n小熊，我们", ">姓名_医生\n小熊，我们"}},
     {"texts/s02_e01.txt", ">姓名_医生", "", "医生"}},
    {"TapTargetTooSmallForAFinger",
     {{"scene.json", "\"width\": 160, \"height\": 160", "\"width\": 160, \"height\": 90"}},
     {"scene.json", "", "/objects/3/children/0", "160 x 90"}},
    {"TextTooSmallToRead",
     {{"scene.json", "\"fontSize\": 48", "\"fontSize\": 30"}},
     {"scene.json", "", "/objects/3/children/1/children/0", "30 px"}},
    {"WordsThatDoNotFitTheirBox",
     {{"scene.json", "\"text\": \"去采血室抽血\"",
       "\"text\": \"去采血室抽血，再回病房找护士姐姐\""}},
     {"scene.json", "", "/objects/3/children/1/children/0", "in a box of 600 x 100"}},
    {"RecordThatNoObjectShows",
     {{"records/records.json", "\"eventPool\": [\"s01_e01\",",
       "\"eventPool\": [\"s01_e09\", \"s01_e01\","},
      {"records/records.json", "{ \"type\": \"EventPoolSo\"",
       "{ \"type\": \"EventDataSo\", \"name\": \"s01_e09\" },\n  { \"type\": \"EventPoolSo\""}},
     {"records/records.json", "", "/4", "s01_e09"}},
};

class PlantedWarning : public ::testing::TestWithParam<Planted> {};

// Follows the same steps as the test for mistakes, but the exit status has to stay 0 and the
// problem has to carry the severity Warning.
TEST_P(PlantedWarning, IsReportedAndThePackStillPasses) {
    const Planted& planted = GetParam();
    PlantedPack pack;
    for (const Edit& edit : planted.edits)
        ASSERT_TRUE(pack.Apply(edit)) << edit.file << " no longer holds: " << edit.from;
    const Expected& expected = planted.expected;
    const std::string where = expected.lineWith.empty()
                                  ? expected.pointer
                                  : pack.LineOf(expected.file, expected.lineWith);

    const Verdict verdict = Check(pack.Root());
    EXPECT_EQ(verdict.status, 0) << verdict.err;
    // The count is expected on the normal output, while the warning itself, with its file and
    // place, goes to the error output.
    EXPECT_NE(verdict.out.find("1 warning"), std::string::npos) << verdict.out;
    // Every row here names a line or a pointer, so the place is always part of the text looked
    // for.
    EXPECT_NE(verdict.err.find(expected.file + ": " + where + ": warning: "), std::string::npos)
        << verdict.err;
    const Content::Problem* found =
        Found(verdict, Content::Severity::Warning, expected.file, where);
    ASSERT_NE(found, nullptr) << verdict.err;
    EXPECT_NE(found->reason.find(expected.because), std::string::npos) << found->reason;
    // The checked pack gives no warnings of its own, so a second problem would come from the edit.
    EXPECT_EQ(verdict.problems.Count(), 1u) << verdict.err;
}

INSTANTIATE_TEST_SUITE_P(StoryCheck, PlantedWarning, ::testing::ValuesIn(kWarnings), NameOf);

// ---- many at once --------------------------------------------------------------------------

TEST(StoryCheck, AHundredMistakesAreReportedTogetherEachAtItsLine) {
    // Ten patterns, each wrong in its own way; `%` stands for a number. A hundred rounds use each
    // pattern ten times.
    const std::vector<std::string> kinds = {
        ">DH_%_结束",    ">事件_显示_s09_e%", ">道具_更新_药%", ">徽章_星星%",  ">成就_第%次",
        ">触发_门锁%_1", ">场景_s01_s%",      ">小游戏_%号",    "这是[第%个词", "#选项_走_x_%",
    };
    PlantedPack pack;
    std::string section = "|>姓名_护士\n";
    std::vector<std::string> planted;
    for (int i = 0; i < 100; ++i) {
        std::string line = kinds[i % kinds.size()];
        // The number makes each line unique: round 0 gives ">DH_100_结束", round 13 gives
        // ">徽章_星星113" and round 99 gives "#选项_走_x_199". With three digits throughout, no line is
        // the beginning of another, so LineOf cannot land on the wrong one.
        line.replace(line.find('%'), 1, std::to_string(100 + i));
        planted.push_back(line);
    }
    // Choice lines need a section of their own.
    for (const std::string& line : planted)
        if (line[0] != '#') section += line + "\n";
    // The bar opens the next section, and the first choice line follows it on the same line.
    // LineOf still finds that line, as it looks for the words anywhere in it.
    section += "|";
    for (const std::string& line : planted)
        if (line[0] == '#') section += line + "\n";
    // The section is added at the end, so the sections already in the script keep their numbers
    // and its own jumps still work.
    pack.Write("texts/s01_e01.txt", pack.Read("texts/s01_e01.txt") + section);

    const Verdict verdict = Check(pack.Root());
    EXPECT_EQ(verdict.status, 2);
    // Collects the places alone, to ask below whether each planted line is among them; how many
    // errors there are is checked separately.
    std::set<std::string> reported;
    for (const Content::Problem& p : verdict.problems.List()) {
        EXPECT_EQ(p.file, "texts/s01_e01.txt") << p.reason;
        reported.insert(p.where);
    }
    EXPECT_EQ(verdict.problems.ErrorCount(), 100u) << verdict.Errors();
    // The newline makes the search match the line through to its end. The copy still holds the
    // planted text here, so the places are worked out from the same file that was checked.
    for (const std::string& line : planted)
        EXPECT_TRUE(reported.count(pack.LineOf("texts/s01_e01.txt", line + "\n")))
            << "nothing reported for " << line;
    EXPECT_NE(verdict.err.find("100 errors"), std::string::npos);
}

// ---- packs that pass -----------------------------------------------------------------------

TEST(StoryCheck, TheGameAndTheFixturePacksPass) {
    // These hold mistakes on purpose: the loader's report, and the game's own handling of
    // bad script lines (an unknown picture and fade, a mini-game that is not there or
    // returns to a map the pack lacks). The mini-game packs below are whole only with the
    // shipped templates and pictures their tests copy in.
    const std::set<std::string> deliberatelyBroken = {"broken", "minigames", "story",
                                                      "minigame-finale", "minigame-menu23"};
    std::vector<fs::path> packs = {kSource / "content"};
    // Takes the fixture packs from the folder itself, so a new one is covered without being listed
    // here. One that is broken on purpose must be added to the set above.
    for (const auto& entry : fs::directory_iterator(kSource / "tests/fixtures/packs"))
        if (entry.is_directory() && !deliberatelyBroken.count(entry.path().filename().string()))
            packs.push_back(entry.path());
    // The checks in this loop do not stop at a failure, so one run names every pack that does not
    // pass. Warnings are allowed here.
    for (const fs::path& folder : packs) {
        const Verdict verdict = Check(folder);
        EXPECT_EQ(verdict.status, 0) << folder << "\n" << verdict.err;
        EXPECT_EQ(verdict.problems.ErrorCount(), 0u) << folder << "\n" << verdict.Errors();
    }
}

// Stricter than the test above, which lets warnings through. The planted warnings count on this:
// each expects exactly one problem, which holds only while the unedited pack has none.
TEST(StoryCheck, TheCheckedFixtureHasNothingToWarnAbout) {
    const Verdict verdict = Check(kChecked);
    EXPECT_EQ(verdict.status, 0) << verdict.err;
    EXPECT_TRUE(verdict.problems.Empty()) << verdict.err;
    EXPECT_EQ(verdict.err, "");
}

}  // namespace
