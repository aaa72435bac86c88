/*
 * Builds, from a pack's event records, a table of script sections per event, together with the
 * sections marked as never played, the to-do texts that mean the end and whether some line begins
 * with the ending command. Read does this in one pass, and the lookups then work on its result
 * alone. A section's number is its position in the cut script, so neverPlayed and the answers of
 * SectionOf share one numbering.
 */
#include "app/WalkScripts.h"

#include "content/ContentPack.h"
#include "core/DialogSpecialSigns.h"
#include "core/MagicTool.h"
#include "core/ScriptSyntax.h"
#include "model/EventData.h"

namespace App {

namespace {

// A note line (after any spaces) that holds `mark`.
bool HasNote(const std::vector<std::string>& lines, std::string_view mark) {
    for (const std::string& line : lines) {
        std::string_view l = line;
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        // The line must begin with '@' once spaces are gone, but the mark may stand anywhere in
        // it. The same words in a spoken line do not count.
        if (!l.empty() && l.front() == '@' && l.find(mark) != std::string_view::npos) return true;
    }
    return false;
}

// The to-do texts that the lines set, field 2 of ">任务_开始_TEXT" as the command reads it.
std::vector<std::string> ToDosSet(const std::string& section) {
    const ViewCtrl::DialogSpecialSigns signs;
    const std::string command = ">" + signs.taskWord;
    std::vector<std::string> texts;
    for (const std::string& line : ViewCtrl::ScriptSyntax::LoadSectionLines(section)) {
        try {
            if (Utility::MagicTool::CleanAndChooseLinePart(line, 0, '_') == command &&
                Utility::MagicTool::CleanAndChooseLinePart(line, 1, '_') == signs.toGoingOnTask)
                texts.push_back(Utility::MagicTool::CleanAndChooseLinePart(line, 2, '_'));
        } catch (const std::exception&) {
            // A line without its fields sets no to-do; the game passes over it too.
        }
    }
    return texts;
}

}  // namespace

WalkScripts WalkScripts::Read(const Content::ContentPack& pack) {
    WalkScripts scripts;
    const ViewCtrl::DialogSpecialSigns signs;
    for (Engine::Asset* asset : pack.All(std::string(Model::EventDataSo::kTypeName))) {
        auto* event = dynamic_cast<Model::EventDataSo*>(asset);
        // An event without a dialog gets no entry, so Find returns null for it and SectionOf
        // returns -1.
        if (!event || !event->eventDefaultSet.dialog) continue;
        WalkScript script;
        script.event = event->name;
        script.script = event->eventDefaultSet.dialog->name;
        script.sections = ViewCtrl::ScriptSyntax::CutSections(event->eventDefaultSet.dialog->text,
                                                              signs.splitChar);
        for (std::size_t i = 0; i < script.sections.size(); ++i) {
            const std::vector<std::string> lines =
                ViewCtrl::ScriptSyntax::CutLines(script.sections[i]);
            if (HasNote(lines, kNeverPlayedMark)) script.neverPlayed.insert(static_cast<int>(i));
            for (const std::string& line :
                 ViewCtrl::ScriptSyntax::LoadSectionLines(script.sections[i]))
                if (line.rfind(">" + signs.toEnd, 0) == 0) scripts.endingCommand = true;
            if (HasNote(lines, kEndMark))
                for (std::string& text : ToDosSet(script.sections[i]))
                    scripts.endToDos.insert(std::move(text));
        }
        scripts.events.push_back(std::move(script));
    }
    return scripts;
}

const WalkScript* WalkScripts::Find(const std::string& event) const {
    // The first entry with the name wins. The pointer goes into `events` and holds only as long as
    // that vector is not changed.
    for (const WalkScript& s : events)
        if (s.event == event) return &s;
    return nullptr;
}

int WalkScripts::SectionOf(const Model::EventDataSo& event, int index,
                           const std::string& content) const {
    const WalkScript* script = Find(event.name);
    if (!script) return -1;
    const auto& sections = script->sections;
    // Two sections may hold the same text, so the index is tried first: with texts A, B, A and
    // index 2 the answer is 2, where the search below would say 0. An index out of range, or one
    // whose text differs, falls through to that search.
    if (index >= 0 && static_cast<std::size_t>(index) < sections.size() &&
        sections[index] == content)
        return index;
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i] == content) return static_cast<int>(i);
    return -1;
}

}  // namespace App
