#pragma once
// What the walker reads from the pack's scripts before it plays: each event's sections
// and the authors' marks in them. Marks are notes (lines starting with '@', which the
// game never plays):
//
//   @ 不会走到 ...   in a section: the authors know the story never plays it, so it is
//                    not reported as never reached.
//   @ 终点 ...       in a section: the to-do texts that section sets (>任务_开始_TEXT) mark
//                    the story's end; a state whose to-do is one of them has finished it.
//
// The ending command (>结局) ends the story wherever it is played.

#include <set>
#include <string>
#include <vector>

namespace Content {
class ContentPack;
}
namespace Model {
class EventDataSo;
}

namespace App {

inline constexpr const char* kNeverPlayedMark = "不会走到";
inline constexpr const char* kEndMark = "终点";

struct WalkScript {
    std::string event;                  // the event record's name
    std::string script;                 // its script's name
    std::vector<std::string> sections;  // the script cut at '|'
    std::set<int> neverPlayed;          // sections marked 不会走到
};

struct WalkScripts {
    std::vector<WalkScript> events;  // in the event pool's order
    std::set<std::string> endToDos;  // the to-do texts marked as the end
    bool endingCommand = false;      // some script plays the ending command

    // Reads every event of the pack's event pools.
    static WalkScripts Read(const Content::ContentPack& pack);
    // The section of `event` whose text is `content`: the one at `index` when it is that
    // text, else the first that is; -1 when none is.
    int SectionOf(const Model::EventDataSo& event, int index, const std::string& content) const;
    const WalkScript* Find(const std::string& event) const;
};

}  // namespace App
