// The script language: sections, lines, what a section loads, line classes, fields,
// numbers and command words, with the keyword table they are read against.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/DialogSpecialSigns.h"
#include "core/ScriptSyntax.h"
#include "engine/Reflection.h"

using namespace ViewCtrl;
namespace Syntax = ViewCtrl::ScriptSyntax;
using Lines = std::vector<std::string>;

namespace {

// ---- sections and lines --------------------------------------------------------------------

TEST(ScriptSyntaxSections, CutAtTheSectionCharacter) {
    struct Case {
        std::string script;
        char32_t sectionChar;
        Lines sections;
    };
    const std::vector<Case> cases{
        {"你好\n再见", U'|', {"你好\n再见"}},  // no section character: one section, section 0
        {"a|b", U'|', {"a", "b"}},
        {"a||b", U'|', {"a", "", "b"}},  // two in a row make an empty section
        {"a|", U'|', {"a", ""}},
        {"", U'|', {""}},
        {"一§二|三", U'§', {"一", "二|三"}},  // an event object may use its own character
        {"甲｜乙", U'｜', {"甲", "乙"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Syntax::CutSections(c.script, c.sectionChar), c.sections);
}

TEST(ScriptSyntaxSections, SectionAtNamesOnlyExistingSections) {
    EXPECT_EQ(Syntax::SectionAt("零|一|二", 1, U'|'), "一");
    EXPECT_EQ(Syntax::SectionAt("零|一|", 2, U'|'), "");
    EXPECT_EQ(Syntax::SectionAt("零", 0, U'|'), "零");
    EXPECT_FALSE(Syntax::SectionAt("零|一", 2, U'|').has_value());
    EXPECT_FALSE(Syntax::SectionAt("零|一", -1, U'|').has_value());
}

TEST(ScriptSyntaxSections, CutLinesKeepsCarriageReturns) {
    EXPECT_EQ(Syntax::CutLines("小熊来了\r\n>DH_1_结束\r\n"),
              (Lines{"小熊来了\r", ">DH_1_结束\r", ""}));
    EXPECT_EQ(Syntax::CutLines(" a \t"), (Lines{" a \t"}));
    EXPECT_EQ(Syntax::CutLines(""), (Lines{""}));
}

TEST(ScriptSyntaxSections, LoadDropsEmptyLinesAndNotesOnly) {
    struct Case {
        std::string section;
        Lines loaded;
    };
    const std::vector<Case> cases{
        // A text line with its carriage return, a note and an empty line: one line stays.
        {"我们去打针吧\r\n@作者: 这里要慢一点\n\n", {"我们去打针吧\r"}},
        {"\r\n\r\r\n", {}},
        {"", {}},                      // an empty section plays nothing
        {" \n\t", {" ", "\t"}},        // blanks and tabs are text, not empty
        {"a@b\n @c", {"a@b", " @c"}},  // a note starts with the at sign
        {"\n#_吃药_x_1\n#_不吃_x_2\n", {"#_吃药_x_1", "#_不吃_x_2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Syntax::LoadSectionLines(c.section), c.loaded) << c.section;
}

// ---- line classes ------------------------------------------------------------------------------

TEST(ScriptSyntaxLines, ClassByFirstCharacter) {
    const DialogSpecialSigns signs;
    const std::vector<std::pair<std::string, LineClass>> cases{
        {">DH_1_结束", LineClass::Command},
        {">", LineClass::Command},
        {"#_去医院_x_3", LineClass::Choice},
        {"[悄悄话]", LineClass::Comment},
        {"小熊说: [勇敢]一点", LineClass::Text},
        {" >DH_1_结束", LineClass::Text},  // a blank first makes it text, whatever follows
        {"\t#_x", LineClass::Text},
        {"&小熊", LineClass::Text},  // the name character has no effect
        {"【痛痛虫】来了", LineClass::Text},
        {"@", LineClass::Text},
        {"", LineClass::Text},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(Syntax::ClassifyLine(line, signs), expected) << line;
}

TEST(ScriptSyntaxLines, ClassFollowsTheSignsTheSceneStores) {
    DialogSpecialSigns signs;
    signs.actionChar = U'》';
    signs.commentChar = U'【';
    EXPECT_EQ(Syntax::ClassifyLine("》DH_1", signs), LineClass::Command);
    EXPECT_EQ(Syntax::ClassifyLine(">DH_1", signs), LineClass::Text);
    EXPECT_EQ(Syntax::ClassifyLine("【注】", signs), LineClass::Comment);
    // Same leading byte as '》' (both start with 0xE3), another character.
    EXPECT_EQ(Syntax::ClassifyLine("。DH_1", signs), LineClass::Text);
}

// ---- fields and numbers ------------------------------------------------------------------------

TEST(ScriptSyntaxFields, FieldsAreCleanedAndMayBeEmpty) {
    const std::string line = ">事件_显示_s02_\te01\r";
    EXPECT_EQ(Syntax::FieldCount(line), 4);
    EXPECT_EQ(Syntax::Field(line, 0), ">事件");
    // The object addressed is map key, '_', event part.
    EXPECT_EQ(*Syntax::Field(line, 2) + "_" + *Syntax::Field(line, 3), "s02_e01");
    EXPECT_FALSE(Syntax::Field(line, 4).has_value());
    EXPECT_FALSE(Syntax::Field(line, -1).has_value());

    EXPECT_EQ(Syntax::Field(">姓名_", 1), "");  // an empty speaker name
    EXPECT_EQ(Syntax::Field("#__x", 1), "");
    EXPECT_EQ(Syntax::FieldCount("小熊说"), 1);
}

TEST(ScriptSyntaxFields, ReadNumberTakesWholeFieldOnly) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases{
        {"3", 3},
        {"-2", -2},
        {"+7", 7},
        {" 12 ", 12},
        {"007", 7},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"3a", std::nullopt},
        {"一", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(Syntax::ReadNumber(field), expected) << field;
}

TEST(ScriptSyntaxFields, ConditionalChoiceHasTRAnywhere) {
    const std::string conditional = "#_去打针_x_4_TR_打针_1\r";
    EXPECT_TRUE(Syntax::IsConditionalChoice(conditional));
    EXPECT_EQ(Syntax::Field(conditional, 1), "去打针");
    EXPECT_EQ(Syntax::ReadNumber(*Syntax::Field(conditional, 3)), 4);
    EXPECT_EQ(Syntax::Field(conditional, 5), "打针");
    EXPECT_EQ(Syntax::ReadNumber(*Syntax::Field(conditional, 6)), 1);

    EXPECT_TRUE(Syntax::IsConditionalChoice("#_TRY_x_1"));  // anywhere means anywhere
    EXPECT_FALSE(Syntax::IsConditionalChoice("#_tr_x_1"));
    EXPECT_FALSE(Syntax::IsConditionalChoice("#_T_R_1"));
}

// ---- command words
// --------------------------------------------------------------------------------

TEST(ScriptSyntaxCommands, EveryCommandWordIsRecognised) {
    const DialogSpecialSigns signs;
    std::set<std::string> words;
    auto names = Engine::EnumNames<CommandWord>();
    ASSERT_EQ(names.size(), 18u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto command = static_cast<CommandWord>(i);
        const std::string& word = Syntax::CommandWordText(command, signs);
        EXPECT_EQ(word, names[i]);  // the default keywords are the commands' own names
        words.insert(word);
        EXPECT_EQ(Syntax::RecognizeCommand(">" + word + "_x_y\r", signs), command) << word;
        EXPECT_EQ(Syntax::RecognizeCommand(">" + word, signs), command) << word;
    }
    EXPECT_EQ(words.size(), names.size()) << "two commands share a keyword";
}

TEST(ScriptSyntaxCommands, FieldZeroMustEqualExactly) {
    const DialogSpecialSigns signs;
    for (const char* line :
         {">DH1_2", "DH_1", ">dh_1", "> DH_1", ">DH 1", ">情绪_开心", ">游戏_状态", ">", ""})
        EXPECT_FALSE(Syntax::RecognizeCommand(line, signs).has_value()) << line;
    EXPECT_EQ(Syntax::RecognizeCommand(">\tDH\r_1", signs), CommandWord::DH);  // cleaned first
}

TEST(ScriptSyntaxCommands, WordsComeFromTheSignsInDispatchOrder) {
    DialogSpecialSigns signs;
    signs.actionChar = U'》';
    signs.paraWord = "段落";
    EXPECT_EQ(Syntax::RecognizeCommand("》段落_1_继续", signs), CommandWord::DH);
    EXPECT_FALSE(Syntax::RecognizeCommand("》DH_1_继续", signs).has_value());
    EXPECT_FALSE(Syntax::RecognizeCommand(">段落_1_继续", signs).has_value());

    // When a scene gives two commands one word, the earlier in dispatch order wins:
    // items are dispatched before panels, and the screen cover before the ending.
    signs.itemWord = "UI";
    EXPECT_EQ(Syntax::RecognizeCommand("》UI_打开_地图", signs), CommandWord::道具);
    signs.toEnd = "切屏";
    EXPECT_EQ(Syntax::RecognizeCommand("》切屏", signs), CommandWord::切屏);
}

// ---- the keyword table
// ------------------------------------------------------------------------------

TEST(ScriptSyntaxSigns, ReflectedFieldsReachEverySign) {
    // The scene sets the runner's signs by field name; every sign must be reachable.
    DialogSpecialSigns signs;
    const Engine::TypeInfo& type = Engine::TypeOf<DialogSpecialSigns>();
    EXPECT_EQ(type.fields.size(), 5u + 40u + 18u);
    std::set<std::string> names;
    for (const Engine::FieldInfo& f : type.fields) names.insert(f.name);
    EXPECT_EQ(names.size(), type.fields.size());

    auto action = type.FindField("actionChar")->access(&signs);
    ASSERT_TRUE(std::holds_alternative<char32_t*>(action));
    EXPECT_EQ(std::get<char32_t*>(action), &signs.actionChar);
    auto unread = type.FindField("toTaskTeamDialog")->access(&signs);
    ASSERT_TRUE(std::holds_alternative<std::string*>(unread));
    EXPECT_EQ(*std::get<std::string*>(unread), "队伍对话");
    auto sex = type.FindField("toInputSex")->access(&signs);
    EXPECT_EQ(std::get<std::string*>(sex), &signs.toInputSex);
}

}  // namespace
