// Sections that go round in a circle showing nothing: a section with no text line, no
// choice and no command that waits (for a tap, a box, a game, a fade) whose every way
// out continues into another such section. The game ends such a dialog with a log line;
// the child sees the event do nothing.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/StoryCheckTopics.h"

namespace Content {

using ViewCtrl::BadLine;
using ViewCtrl::CommandWord;
using ViewCtrl::LineClass;
using ViewCtrl::LineFields;
namespace Syntax = ViewCtrl::ScriptSyntax;

namespace {

// What a line does to the run of a section.
struct Step {
    enum Kind { Silent, Waits, Ends, Continues } kind = Silent;
    std::vector<int> to;  // Continues: the sections it may go on in
};

Step CommandStep(const std::string& line, const ViewCtrl::DialogSpecialSigns& s) {
    std::optional<CommandWord> word = Syntax::RecognizeCommand(line, s);
    if (!word) return {Step::Waits, {}};  // no command: the line waits for a tap
    const LineFields f(line);
    try {
        switch (*word) {
            case CommandWord::DH: {
                const int k = f.Section(1);
                const std::string mode = f.Text(2);
                if (mode == s.paraContinueWord) return {Step::Continues, {k}};
                if (mode == s.toExploreWord || mode == s.toMainWord) return {Step::Ends, {}};
                return {Step::Waits, {}};
            }
            case CommandWord::判断: {
                const std::string id = f.Text(1);
                const int a = f.Section(4), b = f.Section(5);
                if (id.find("Global") != std::string::npos) return {Step::Continues, {b}};
                return {Step::Continues, {a, b}};
            }
            case CommandWord::道具:
                if (f.Text(1) == s.toItemContainWord)
                    return {Step::Continues, {f.Section(4), f.Section(5)}};
                return {Step::Waits, {}};  // a box, the backpack, or a tap
            case CommandWord::姓名:
            case CommandWord::插画:
            case CommandWord::场景:
            case CommandWord::事件:
            case CommandWord::触发:
            case CommandWord::角色:
            case CommandWord::UI:
                return {Step::Silent, {}};
            default:
                return {Step::Waits, {}};  // boxes, games, fades, taps
        }
    } catch (const BadLine&) {
        return {Step::Silent, {}};  // passed over
    }
}

// How section `number` leaves: none when it shows or waits for something.
std::optional<Step> SilentWayOut(const ScriptSection& section,
                                 const ViewCtrl::DialogSpecialSigns& signs) {
    for (const ScriptLine& line : section.lines) {
        switch (Syntax::ClassifyLine(line.text, signs)) {
            case LineClass::Text:
            case LineClass::Choice:
                return std::nullopt;
            case LineClass::Comment:
                continue;
            case LineClass::Command:
                break;
        }
        Step step = CommandStep(line.text, signs);
        if (step.kind == Step::Waits) return std::nullopt;
        if (step.kind != Step::Silent) return step;
    }
    return Step{Step::Ends, {}};
}

// The line of the section's way out, for the report.
int WayOutLine(const ScriptSection& section, const ViewCtrl::DialogSpecialSigns& signs) {
    for (const ScriptLine& line : section.lines)
        if (Syntax::ClassifyLine(line.text, signs) == LineClass::Command &&
            CommandStep(line.text, signs).kind == Step::Continues)
            return line.number;
    return section.firstLine;
}

void CheckScript(const StoryIndex& index, const Script& script, Problems& problems) {
    const int n = static_cast<int>(script.sections.size());
    std::vector<std::optional<Step>> out(n);
    std::set<int> trapped;  // silent sections that only continue
    for (int i = 0; i < n; ++i) {
        out[i] = SilentWayOut(script.sections[i], index.signs);
        if (out[i] && out[i]->kind == Step::Continues) trapped.insert(i);
    }
    // Keep the sections every way out of which stays in the set: from them the dialog
    // never shows anything again.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = trapped.begin(); it != trapped.end();) {
            bool escapes = false;
            for (int to : out[*it]->to) escapes = escapes || !trapped.count(to);
            if (escapes) {
                it = trapped.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
    for (int i : trapped) {
        std::string to;
        for (int k : out[i]->to) to += (to.empty() ? "" : " or ") + std::to_string(k);
        Error(problems, LineOf(script, WayOutLine(script.sections[i], index.signs)),
              "section " + std::to_string(i) + " shows nothing and continues in section " + to +
                  ", and from there the sections only continue in each other showing nothing: "
                  "the dialog goes round in a circle");
    }
}

}  // namespace

void CheckSilentCircles(const StoryIndex& index, Problems& problems) {
    for (const Script& script : index.scripts) CheckScript(index, script, problems);
}

}  // namespace Content
