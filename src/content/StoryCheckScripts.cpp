// The lines of the event scripts: command lines go to the command checks, choice lines
// must have their fields and lead to sections that exist, text lines must close their
// colour marks.

#include <optional>
#include <string>

#include "content/StoryCheckTopics.h"
#include "engine/Utf8.h"

namespace Content {

using ViewCtrl::BadLine;
using ViewCtrl::LineClass;
using ViewCtrl::LineFields;
namespace Syntax = ViewCtrl::ScriptSyntax;

std::string SectionsOf(const Script& script) {
    const std::size_t n = script.sections.size();
    // The range counts from zero and n is unsigned, so n - 1 relies on the script holding at least
    // one section.
    if (n == 1) return script.file + " has one section (0)";
    return script.file + " has " + std::to_string(n) + " sections (0 to " + std::to_string(n - 1) +
           ")";
}

// Reports and returns without throwing, so the caller goes on: a choice with a wrong section still
// gets its condition checked.
void LineCheck::NeedSection(int k, const std::string& what) const {
    if (!script.HasSection(k))
        Fail(what + " names section " + std::to_string(k) + ", but " + SectionsOf(script));
}

namespace {

constexpr std::size_t kChoicesShown = 4;

// An unknown word ends the check here, since without a word there is no telling which fields the
// line needs.
void CheckCommandLine(const LineCheck& check) {
    std::optional<ViewCtrl::CommandWord> word =
        Syntax::RecognizeCommand(check.line.text, check.index.signs);
    if (!word) {
        check.Fail("\"" + *Syntax::Field(check.line.text, 0) +
                   "\" is no command: the line does nothing and waits for a tap");
        return;
    }
    const LineFields fields(check.line.text);
    // The first field that is missing or not a number throws and ends this line's check; reports
    // made before the throw stay.
    try {
        if (IsInventoryCommand(*word))
            CheckInventoryCommand(check, *word, fields);
        else
            CheckStoryCommand(check, *word, fields);
    } catch (const BadLine& e) {
        check.Fail(std::string(e.what()) + ": the game passes the line over");
    }
}

// Fields count from 0 at the command word. In #选项_Yes_x_2_TR_door_1, field 1 is "Yes", field 3 the
// section 2, field 5 the trigger "door" and field 6 the step 1.
void CheckChoiceLine(const LineCheck& check) {
    const LineFields fields(check.line.text);
    try {
        // The value is dropped: the call is made for the BadLine it throws when the answer text is
        // missing.
        fields.Text(1);
        check.NeedSection(fields.Section(3), "the choice");
        if (Syntax::IsConditionalChoice(check.line.text)) {
            const std::string trigger = fields.Text(5);
            // Read before the trigger is looked up, so a bad step is reported as a malformed line
            // and the lookup is not reached.
            fields.Number(6);
            if (!check.index.HasTrigger(trigger))
                check.Fail("the choice is offered while the trigger \"" + trigger +
                           "\" is at a step, but there is no such trigger: it is never offered");
        }
    } catch (const BadLine& e) {
        check.Fail(std::string("the choice line is not well formed (") + e.what() +
                   "; write #选项_TEXT_x_SECTION, with _TR_TRIGGER_STEP for a condition): it "
                   "is left out");
    }
}

// '[' ... ']' and '【' ... '】' open and close on the same line and do not nest.
void CheckColourMarks(const LineCheck& check) {
    // The opening mark still waiting for its partner, 0 when there is none. One variable is enough
    // because marks do not nest.
    char32_t open = 0;
    // Decoded to code points because 【 and 】 take several bytes each in UTF-8.
    for (char32_t c : Engine::Utf8::Decode(check.line.text)) {
        const bool opens = c == U'[' || c == U'【';
        const bool closes = c == U']' || c == U'】';
        if (opens) {
            if (open) {
                check.Fail("a colour mark opens inside another: marks do not nest");
                return;
            }
            open = c;
        } else if (closes) {
            // With nothing open, `open` is 0 and differs from either mark, so one test catches
            // both a stray closer and a mixed pair such as "[a】".
            const char32_t wanted = c == U']' ? U'[' : U'【';
            if (open != wanted) {
                check.Fail(std::string("a colour mark closes with \"") + Engine::Utf8::Encode(c) +
                           "\" that was not opened on this line");
                // Stops at the first fault, so one wrong mark does not bring a string of follow-on
                // reports.
                return;
            }
            open = 0;
        }
    }
    if (open)
        check.Fail(std::string("the colour mark \"") + Engine::Utf8::Encode(open) +
                   "\" is not closed on this line");
}

void CheckSection(const StoryIndex& index, const Script& script, int number, Problems& problems) {
    const ScriptSection& section = script.sections[number];
    // Counted before any line is checked, because a line standing ahead of the first choice breaks
    // the rule as well.
    std::size_t choices = 0;
    for (const ScriptLine& line : section.lines)
        if (ViewCtrl::ScriptSyntax::ClassifyLine(line.text, index.signs) == LineClass::Choice)
            ++choices;
    for (const ScriptLine& line : section.lines) {
        const LineCheck check{index, script, number, line, problems};
        switch (Syntax::ClassifyLine(line.text, index.signs)) {
            case LineClass::Command:
                // The line is reported for its place and then still checked for its content, so it
                // can give two reports.
                if (choices) check.Fail("a section with choices holds choice lines only");
                CheckCommandLine(check);
                break;
            case LineClass::Choice:
                CheckChoiceLine(check);
                break;
            case LineClass::Comment:
                if (choices) check.Fail("a section with choices holds choice lines only");
                break;
            case LineClass::Text:
                if (choices) check.Fail("a section with choices holds choice lines only");
                CheckColourMarks(check);
                break;
        }
    }
    // More than four choices means the section has lines, so front() exists. The warning goes to
    // the section's first line, as it concerns the section as a whole.
    if (choices > kChoicesShown)
        Warning(problems, LineOf(script, section.lines.front().number),
                "section " + std::to_string(number) + " has " + std::to_string(choices) +
                    " choices; only the first " + std::to_string(kChoicesShown) + " are shown");
}

}  // namespace

// A section's position in the list is its number, the same count from 0 that SectionsOf prints.
void CheckScripts(const StoryIndex& index, Problems& problems) {
    for (const Script& script : index.scripts)
        for (std::size_t s = 0; s < script.sections.size(); ++s)
            CheckSection(index, script, static_cast<int>(s), problems);
}

}  // namespace Content
