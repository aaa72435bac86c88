#pragma once
// What the story check reads from a loaded pack, gathered once: the scene's story
// holders (the dialog runner and its pools, the maps, the trigger store, the item-match
// table, the mini-game pool), every event script cut into sections with the line
// numbers of its file, and where each scene object was written (file and JSON pointer).
//
// Sections: script text - places - the index.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/ContentPack.h"
#include "content/PackFiles.h"
#include "content/Problems.h"
#include "core/DialogSpecialSigns.h"
#include "model/EventData.h"

namespace Engine {
class Scene;
class SceneObject;
class TextAsset;
}  // namespace Engine
class TriggerCtrl;
class ItemCtrl;
namespace ViewCtrl {
class DialogCtrl;
class DialogSet;
class MapViewCtrl;
namespace MiniGames {
class MiniGameCtrl;
}
}  // namespace ViewCtrl

namespace Content {

// ---- script text

// A line a dialog plays (blank lines and author's notes are left out), with its line
// number in the file, counted from 1.
struct ScriptLine {
    int number = 0;
    std::string text;
};

struct ScriptSection {
    int firstLine = 0;  // the file's line the section begins on
    std::vector<ScriptLine> lines;
};

// One event script: a text asset some event record plays.
struct Script {
    const Engine::TextAsset* text = nullptr;
    std::string file;  // "texts/s01_e01.txt"
    std::vector<ScriptSection> sections;
    std::vector<const Model::EventDataSo*> events;  // the records that play it

    bool HasSection(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < sections.size();
    }
};

// Cuts `text` into sections at `sectionChar` and each section into the lines a dialog
// plays, numbered as in the file.
std::vector<ScriptSection> CutScript(std::string_view text, char32_t sectionChar);

// ---- places

// Where something was written: a file and a JSON pointer or "line N" in it.
struct Place {
    std::string file;
    std::string where;
};

// ---- the index

class StoryIndex {
  public:
    StoryIndex(const ContentPack& pack, Engine::Scene& scene, const PackFiles& files);

    const ContentPack& pack;
    ViewCtrl::DialogSpecialSigns signs;  // the runner's, or the defaults without one

    // The story holders; none when the scene has none.
    ViewCtrl::DialogCtrl* runner = nullptr;
    ViewCtrl::MapViewCtrl* mapView = nullptr;
    TriggerCtrl* triggers = nullptr;
    ItemCtrl* itemMatch = nullptr;
    ViewCtrl::MiniGames::MiniGameCtrl* miniGames = nullptr;

    std::vector<Engine::SceneObject*> maps;                // the map switcher's children, in order
    std::map<std::string, Engine::SceneObject*> mapByKey;  // first map for each key
    std::vector<ViewCtrl::DialogSet*> eventObjects;        // every object with a DialogSet
    std::vector<Engine::SceneObject*> sceneObjects;        // every object of the scene
    std::vector<Engine::SceneObject*> templateObjects;     // every object of every template
    std::vector<Script> scripts;                           // in the order of the text files

    // The script `text` is, or none when no event plays it.
    const Script* ScriptOf(const Engine::TextAsset* text) const;
    // The file a text asset was read from ("texts/x.txt"); its name when unknown.
    std::string FileOf(const Engine::TextAsset& text) const;
    // Where an object of the scene or of a template was written.
    Place PlaceOf(const Engine::SceneObject& object) const;
    // Where a record was written (records/x.json, /index); the records folder when unknown.
    Place PlaceOfRecord(const std::string& name) const;
    // The event object `id` as the event commands find it: the first direct child of the
    // maps, in their order, with that name; none without one.
    Engine::SceneObject* EventObjectOnMaps(const std::string& id) const;
    // True when the trigger store holds a trigger `id`.
    bool HasTrigger(const std::string& id) const;
    // The event records of the pool the event commands search (the maps' mapEventPool).
    const std::vector<Model::EventDataSo*>* MapEventPool() const;

  private:
    void Walk(Engine::SceneObject& object, const Place& place, bool inTemplate);
    void IndexScripts(const PackFiles& files);
    void IndexRecords(const PackFiles& files);

    std::unordered_map<const Engine::SceneObject*, Place> places_;
    std::map<std::string, std::string> textFiles_;  // text asset name -> file
    std::map<std::string, Place> recordPlaces_;
};

// Adds an error at `place`.
inline void Error(Problems& problems, const Place& place, std::string reason) {
    problems.Add(place.file, place.where, std::move(reason));
}
inline void Warning(Problems& problems, const Place& place, std::string reason) {
    problems.Warn(place.file, place.where, std::move(reason));
}
inline Place LineOf(const Script& script, int line) {
    return {script.file, "line " + std::to_string(line)};
}

}  // namespace Content
