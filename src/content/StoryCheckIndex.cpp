/*
 * Builds one set of lookups over a loaded scene, its templates, its scripts and its records; the
 * constructor does all the gathering and the public methods only read. The tree walk has to come
 * first, because the holders and event objects are picked from the objects it lists, and cutting
 * the scripts in turn needs the event objects for their section character. Objects, assets and the
 * pack are borrowed, so they must outlive the index. Where a holder or a name occurs twice, the
 * first one met is kept.
 */
#include "content/StoryCheckIndex.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/ScriptSyntax.h"
#include "dialog/DialogCtrl.h"
#include "engine/Asset.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "minigames/MiniGameCtrl.h"
#include "world/DialogSet.h"
#include "world/ItemCtrl.h"
#include "world/MapViewCtrl.h"
#include "world/TriggerCtrl.h"

namespace Content {

// ---- script text --------------------------------------------------------------------------

std::vector<ScriptSection> CutScript(std::string_view text, char32_t sectionChar) {
    using namespace ViewCtrl::ScriptSyntax;
    std::vector<ScriptSection> sections;
    int line = 1;
    for (const std::string& section : CutSections(text, sectionChar)) {
        ScriptSection cut;
        cut.firstLine = line;
        // The same lines LoadSectionLines keeps, each with its number.
        std::vector<std::string> lines = CutLines(section);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Counts dropped lines too, so the numbers stay those of the file.
            const int number = line + static_cast<int>(i);
            // Each line goes through LoadSectionLines alone, so that its position is still known;
            // an empty result means a dialog would not play it.
            if (!LoadSectionLines(lines[i]).empty()) cut.lines.push_back({number, lines[i]});
        }
        // The section character sits inside a line, so the next section begins on the line where
        // this one ended, hence the minus one. If section one has two lines, line goes from 1 to 1
        // + 2 - 1 = 2, and the next section's first line is numbered 2 as well.
        line += static_cast<int>(lines.size()) - 1;
        sections.push_back(std::move(cut));
    }
    return sections;
}

// ---- the index ----------------------------------------------------------------------------

namespace {
// Fills the slot only while it is null. Walk lists parents before their children and roots in
// scene order, so that order decides between two components of one type.
template <class T>
void TakeFirst(T*& slot, const Engine::SceneObject& object) {
    if (!slot) slot = object.GetComponent<T>();
}
}  // namespace

StoryIndex::StoryIndex(const ContentPack& pack, Engine::Scene& scene, const PackFiles& files)
    : pack(pack) {
    const auto& roots = scene.Roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        Walk(*roots[i], {"scene.json", "/objects/" + std::to_string(i)}, false);
    // Template objects go into a list of their own, so a holder or DialogSet inside a template is
    // not picked up by the loop below. A file that yields no root is skipped.
    for (const std::string& file : files.List("templates", ".json"))
        if (Engine::SceneObject* root = pack.Template(file)) Walk(*root, {file, ""}, true);

    for (Engine::SceneObject* object : sceneObjects) {
        TakeFirst(runner, *object);
        TakeFirst(mapView, *object);
        TakeFirst(triggers, *object);
        TakeFirst(itemMatch, *object);
        TakeFirst(miniGames, *object);
        if (auto* set = object->GetComponent<ViewCtrl::DialogSet>()) eventObjects.push_back(set);
    }
    // Without a runner the signs keep their default values.
    if (runner) signs = runner->dialogSpecialSign;
    if (mapView)
        for (const auto& child : mapView->Object()->Children()) {
            maps.push_back(child.get());
            // Keyed as the map switcher keys them; the first holder of a key wins.
            std::string key = *ViewCtrl::ScriptSyntax::Field(child->name, 0);
            mapByKey.try_emplace(key, child.get());
        }
    IndexScripts(files);
    IndexRecords(files);
}

void StoryIndex::Walk(Engine::SceneObject& object, const Place& place, bool inTemplate) {
    // The loader knows the file each object came from (a map file, a part); the place
    // worked out from the tree is for objects it does not know.
    const ContentPack::Origin* origin = pack.OriginOf(object);
    places_[&object] = origin ? Place{origin->file, origin->pointer} : place;
    (inTemplate ? templateObjects : sceneObjects).push_back(&object);
    const auto& children = object.Children();
    // Children extend the place passed in, not the origin found above, so the fallback pointer
    // follows the tree: child 0 of root 2 gets /objects/2/children/0.
    for (std::size_t i = 0; i < children.size(); ++i)
        Walk(*children[i], {place.file, place.where + "/children/" + std::to_string(i)},
             inTemplate);
}

void StoryIndex::IndexScripts(const PackFiles& files) {
    // Keyed by file name without folder or extension, so texts/s01_e01.txt is found under s01_e01.
    for (const std::string& file : files.List("texts", ".txt"))
        textFiles_.try_emplace(std::filesystem::path(file).stem().string(), file);

    // Turns the records round, from a text to the events that play it, since several events may
    // share one script. A text missing from this map gets no Script below.
    std::map<const Engine::TextAsset*, std::vector<const Model::EventDataSo*>> players;
    for (Engine::Asset* asset : pack.All(std::string(Model::EventDataSo::kTypeName)))
        if (auto* event = dynamic_cast<Model::EventDataSo*>(asset);
            event && event->eventDefaultSet.dialog)
            players[event->eventDefaultSet.dialog].push_back(event);

    for (Engine::Asset* asset : pack.All(std::string(Engine::TextAsset::kTypeName))) {
        auto* text = dynamic_cast<Engine::TextAsset*>(asset);
        auto found = text ? players.find(text) : players.end();
        if (found == players.end()) continue;
        // Cut at the section character of an object that shows it, as the game cuts it.
        char32_t sectionChar = U'|';
        // The first event object whose record plays this text decides; the default above stays
        // when there is none.
        for (const ViewCtrl::DialogSet* set : eventObjects)
            if (set->eventData && set->eventData->eventDefaultSet.dialog == text) {
                sectionChar = set->splitChar;
                break;
            }
        Script script;
        script.text = text;
        script.file = FileOf(*text);
        script.sections = CutScript(text->text, sectionChar);
        script.events = found->second;
        scripts.push_back(std::move(script));
    }
}

// Serves only to give messages a place, so a file that cannot be resolved, read or parsed is
// passed over here without a report, and the reason is dropped.
void StoryIndex::IndexRecords(const PackFiles& files) {
    for (const std::string& file : files.List("records", ".json")) {
        std::string reason;
        auto full = files.Resolve(file, reason);
        auto text = full ? files.Read(*full) : std::nullopt;
        if (!text) continue;
        // With exceptions turned off, malformed JSON comes back as a discarded value, which fails
        // the array test.
        nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
        if (!list.is_array()) continue;
        // Entries without a string name are skipped but still counted, so the pointer matches the
        // file: the third entry gets /2.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string())
                recordPlaces_.try_emplace(list[i]["name"].get<std::string>(),
                                          Place{file, "/" + std::to_string(i)});
    }
}

// Compares assets by identity, not by name. The result points into scripts and goes stale if that
// vector is changed.
const Script* StoryIndex::ScriptOf(const Engine::TextAsset* text) const {
    for (const Script& script : scripts)
        if (script.text == text) return &script;
    return nullptr;
}

std::string StoryIndex::FileOf(const Engine::TextAsset& text) const {
    auto found = textFiles_.find(text.name);
    return found == textFiles_.end() ? text.name : found->second;
}

Place StoryIndex::PlaceOf(const Engine::SceneObject& object) const {
    auto found = places_.find(&object);
    return found == places_.end() ? Place{"scene.json", object.Path()} : found->second;
}

Place StoryIndex::PlaceOfRecord(const std::string& name) const {
    auto found = recordPlaces_.find(name);
    return found == recordPlaces_.end() ? Place{"records", name} : found->second;
}

Engine::SceneObject* StoryIndex::EventObjectOnMaps(const std::string& id) const {
    for (Engine::SceneObject* map : maps)
        for (const auto& child : map->Children())
            if (child->name == id) return child.get();
    return nullptr;
}

bool StoryIndex::HasTrigger(const std::string& id) const {
    if (!triggers || !triggers->allTriggers) return false;
    for (const Model::Triggers& trigger : triggers->allTriggers->allTriggers.triggerPool)
        if (trigger.id == id) return true;
    return false;
}

// Null means there is no pool at all, which a caller can tell from an empty one.
const std::vector<Model::EventDataSo*>* StoryIndex::MapEventPool() const {
    return mapView && mapView->mapEventPool ? &mapView->mapEventPool->eventPool : nullptr;
}

}  // namespace Content
