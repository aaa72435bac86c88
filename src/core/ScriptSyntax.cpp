// Reading the dialog script language: sections, lines, classes, fields and command words.

#include "core/ScriptSyntax.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/MagicTool.h"
#include "engine/Utf8.h"

namespace ViewCtrl::ScriptSyntax {

// ---- sections and lines -----------------------------------------------------------------

std::vector<std::string> CutSections(std::string_view script, char32_t sectionChar) {
    // The separator is encoded first because a char32_t outside ASCII takes several bytes in
    // UTF-8, so the cut is made on a string and not on one byte.
    return Engine::Utf8::Split(script, Engine::Utf8::Encode(sectionChar));
}

// With '#' as the section character, "a#b" has sections 0 and 1, so index 2 or -1 gives none. The
// whole script is cut again on each call; the chosen section can be moved out because the vector
// is local.
std::optional<std::string> SectionAt(std::string_view script, int index, char32_t sectionChar) {
    std::vector<std::string> sections = CutSections(script, sectionChar);
    if (index < 0 || static_cast<std::size_t>(index) >= sections.size()) return std::nullopt;
    return std::move(sections[index]);
}

std::vector<std::string> CutLines(std::string_view section) {
    return Engine::Utf8::Split(section, "\n");
}

std::vector<std::string> LoadSectionLines(std::string_view section) {
    std::vector<std::string> kept;
    for (std::string& line : CutLines(section)) {
        // Only '\r' and '\n' count as blank, so a line of spaces is kept. std::all_of is true for
        // an empty range, so an empty line is dropped here before At() would look for its first
        // character.
        bool blank =
            std::all_of(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; });
        if (blank || Engine::Utf8::At(line, 0) == kNoteChar) continue;
        kept.push_back(std::move(line));
    }
    return kept;
}

// ---- line classes -----------------------------------------------------------------------

LineClass ClassifyLine(std::string_view line, const DialogSpecialSigns& signs) {
    // Only the first character decides, so a command sign after a leading space leaves the line as
    // text. If two signs were set to the same character, the earlier test would win: action, then
    // selection, then comment.
    if (line.empty()) return LineClass::Text;
    char32_t first = Engine::Utf8::At(line, 0);
    if (first == signs.actionChar) return LineClass::Command;
    if (first == signs.selectionChar) return LineClass::Choice;
    if (first == signs.commentChar) return LineClass::Comment;
    return LineClass::Text;
}

// ---- fields, numbers and command words ------------------------------------------------

int FieldCount(std::string_view line) {
    // Separators are counted wherever they stand, so "a_b_c" has 3 fields and "a__b" also has 3,
    // the middle one empty.
    return static_cast<int>(
        Engine::Utf8::Split(line, Engine::Utf8::Encode(kFieldSeparator)).size());
}

// The index is checked against the count first, so the helper is asked only for a field that
// exists: for "a_b_c", 0 to 2.
std::optional<std::string> Field(std::string_view line, int index) {
    if (index < 0 || index >= FieldCount(line)) return std::nullopt;
    return Utility::MagicTool::CleanAndChooseLinePart(line, index, kFieldSeparator);
}

// Only the outer blanks are cut off: " 12 " has begin 1 and end 2, so two characters, "12", go to
// the parser. A blank inside, as in "1 2", stays in the text it gets. A field of blanks alone
// returns before `end` is computed.
std::optional<int> ReadNumber(std::string_view field) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    std::size_t begin = field.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) return std::nullopt;
    std::size_t end = field.find_last_not_of(kBlanks);
    return Utility::MagicTool::TryParseInt32(field.substr(begin, end - begin + 1));
}

namespace {
// RecognizeCommand walks this list and takes the first match, so the order matters if two words in
// the signs are equal. A command left out of the list is not recognized; the array's size is
// deduced, so nothing here reports the gap.
constexpr std::array kDispatchOrder{
    CommandWord::DH,     CommandWord::姓名, CommandWord::插画, CommandWord::玩家, CommandWord::场景,
    CommandWord::事件,   CommandWord::触发, CommandWord::判断, CommandWord::动画, CommandWord::道具,
    CommandWord::角色,   CommandWord::UI,   CommandWord::任务, CommandWord::成就, CommandWord::徽章,
    CommandWord::小游戏, CommandWord::切屏, CommandWord::结局,
};
}  // namespace

// The result refers to a string inside `signs`, so it must not be used after `signs` is gone.
const std::string& CommandWordText(CommandWord command, const DialogSpecialSigns& signs) {
    switch (command) {
        case CommandWord::DH:
            return signs.paraWord;
        case CommandWord::姓名:
            return signs.idWord;
        case CommandWord::插画:
            return signs.illustrationWord;
        case CommandWord::玩家:
            return signs.playerWord;
        case CommandWord::场景:
            return signs.sceneChangeWord;
        case CommandWord::事件:
            return signs.eventWord;
        case CommandWord::触发:
            return signs.triggerWord;
        case CommandWord::判断:
            return signs.conditionWord;
        case CommandWord::动画:
            return signs.animeWord;
        case CommandWord::道具:
            return signs.itemWord;
        case CommandWord::角色:
            return signs.roleWord;
        case CommandWord::UI:
            return signs.UIWord;
        case CommandWord::任务:
            return signs.taskWord;
        case CommandWord::成就:
            return signs.achievementWord;
        case CommandWord::徽章:
            return signs.badgeWord;
        case CommandWord::小游戏:
            return signs.miniGameWord;
        case CommandWord::切屏:
            return signs.switchScreenWord;
        case CommandWord::结局:
            return signs.toEnd;
    }
    return signs.paraWord;  // unreachable: every command is listed above
}

std::optional<CommandWord> RecognizeCommand(std::string_view line,
                                            const DialogSpecialSigns& signs) {
    // Field 0 can be read without a test because even an empty line has one field.
    std::string head = *Field(line, 0);
    std::string action = Engine::Utf8::Encode(signs.actionChar);
    // The whole field must match: if the action character were '#' and the word "DH", "#DH" would
    // match but "#DHx" and "# DH" would not.
    for (CommandWord command : kDispatchOrder)
        if (head == action + CommandWordText(command, signs)) return command;
    return std::nullopt;
}

// A plain, case-sensitive search over the raw line: "TRAIN" in the choice's wording counts as the
// mark, "tr" does not.
bool IsConditionalChoice(std::string_view line) {
    return line.find(kConditionalMark) != std::string_view::npos;
}

}  // namespace ViewCtrl::ScriptSyntax
