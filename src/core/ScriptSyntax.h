#pragma once
// Reading the dialog script language: script -> sections -> lines -> fields.
//
//   script   the whole text of an event's dialog asset
//   section  a part of the script between section characters, numbered from 0
//   line     a part of a section between line feeds; nothing is trimmed, so a '\r'
//            before the line feed stays on the line
//   field    a part of a command or choice line between underscores, cleaned of
//            '\r', '\n' and '\t'; text lines are never divided
//
// Sections: sections and lines - line classes - fields, numbers and command words.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DialogSpecialSigns.h"
#include "engine/Reflection.h"

namespace ViewCtrl {

enum class LineClass { Command, Choice, Comment, Text };

// The commands, in the order a command line's field 0 is tested against them.
enum class CommandWord {
    DH,
    姓名,
    插画,
    玩家,
    场景,
    事件,
    触发,
    判断,
    动画,
    道具,
    角色,
    UI,
    任务,
    成就,
    徽章,
    小游戏,
    切屏,
    结局,
};

namespace ScriptSyntax {

inline constexpr char32_t kFieldSeparator = U'_';
inline constexpr char32_t kNoteChar = U'@';  // a line starting with it is an author's note
inline constexpr std::string_view kConditionalMark = "TR";

// ---- sections and lines

// The sections of `script` cut at `sectionChar`; n characters give n + 1 sections.
std::vector<std::string> CutSections(std::string_view script, char32_t sectionChar);
// Section `index` of `script`; none when the script has no such section.
std::optional<std::string> SectionAt(std::string_view script, int index, char32_t sectionChar);
// The lines of `section` cut at '\n', nothing trimmed.
std::vector<std::string> CutLines(std::string_view section);
// The lines a dialog plays, in order: without lines that are empty once '\r' and '\n'
// are removed and without author's notes.
std::vector<std::string> LoadSectionLines(std::string_view section);

// ---- line classes

// The class of a loaded line by its first character (an empty line is text).
LineClass ClassifyLine(std::string_view line, const DialogSpecialSigns& signs);

// ---- fields, numbers and command words

// Number of '_'-separated fields of a line (at least 1).
int FieldCount(std::string_view line);
// Field `index` of a command or choice line, cleaned; none when the line has no such field.
std::optional<std::string> Field(std::string_view line, int index);
// A whole cleaned field as a decimal 32-bit integer with an optional sign and blanks
// around it; none when it is anything else.
std::optional<int> ReadNumber(std::string_view field);
// The command named by field 0 of a command line: `actionChar` followed by a command
// word, compared exactly in dispatch order; none when it names no command.
std::optional<CommandWord> RecognizeCommand(std::string_view line, const DialogSpecialSigns& signs);
// The word of `command` in `signs` (without the action character).
const std::string& CommandWordText(CommandWord command, const DialogSpecialSigns& signs);
// True when a choice line is offered only at a trigger's step ("TR" anywhere in it).
bool IsConditionalChoice(std::string_view line);

}  // namespace ScriptSyntax
}  // namespace ViewCtrl

BB_ENUM_NAMES(ViewCtrl::LineClass, "Command", "Choice", "Comment", "Text");
BB_ENUM_NAMES(ViewCtrl::CommandWord, "DH", "姓名", "插画", "玩家", "场景", "事件", "触发", "判断",
              "动画", "道具", "角色", "UI", "任务", "成就", "徽章", "小游戏", "切屏", "结局");
