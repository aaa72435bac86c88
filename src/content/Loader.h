#pragma once
// The loader behind LoadPack; see ContentPack.h for the contract and
// docs/content.md for the format.
//
// Sections: files and JSON - texts, sprites, sounds - records - objects - field values.

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentPack.h"
#include "content/PackFiles.h"
#include "engine/Reflection.h"

namespace Engine {
class Scene;
class SceneObject;
struct SynthSettings;
}  // namespace Engine

namespace Content {

class Loader {
  public:
    Loader(const PackFiles& files, Engine::Scene& scene, ContentPack& pack, Problems& problems);
    // Builds everything and wakes nothing (the scene is left loading, for EndLoad to
    // wake); false when any problem was found.
    bool Run();

  private:
    using Json = nlohmann::json;

    // A place in the content, for messages and for resolving relative references.
    struct Where {
        std::string file;
        std::string path;                       // JSON pointer
        Engine::SceneObject* holder = nullptr;  // the object whose component is read
        Where At(const std::string& key) const;
        Where At(std::size_t index) const;
    };
    // An object (record or component) whose fields are read once everything exists.
    struct PendingFields {
        void* object;
        const Engine::TypeInfo* type;
        const Json* json;
        Where where;
        std::vector<std::string> reservedKeys;
    };

    // The parsed file, read once however many objects use it; none after a problem.
    const Json* ReadJson(const std::string& file);
    const Json* ParseJson(const std::string& file);
    void Problem(const Where& where, std::string reason);

    // Calls `read` for each object of the lists in the JSON files under `folder`.
    void ForEachEntry(const std::string& folder, const std::string& what,
                      const std::function<void(const Json&, const Where&)>& read);
    // The full path of the pack file `value` names, when it exists and has one of `extensions`.
    std::optional<std::string> PackFile(const Json& value,
                                        std::initializer_list<std::string_view> extensions,
                                        const std::string& what, const Where& where);
    void LoadTexts();
    void LoadSprites();
    void LoadSounds();
    bool ReadSynthSettings(const Json& sound, const Where& where, Engine::SynthSettings& settings);
    void LoadRecords();
    void LoadTemplates();
    void LoadScene();
    bool AddAsset(std::unique_ptr<Engine::Asset> asset, const std::string& kind,
                  const Where& where);

    Engine::SceneObject* BuildObject(const Json& json, Engine::SceneObject* parent, bool inTemplate,
                                     const Where& where, int depth);
    // {"template": file, ...}: the file's object, then the copy's own keys over it.
    Engine::SceneObject* BuildFromTemplate(const Json& json, Engine::SceneObject* parent,
                                           bool inTemplate, const Where& where, int depth);
    // "set": {"path": {object keys}, "path#Component": {fields}} inside a copy.
    void ApplySet(const Json& set, Engine::SceneObject& root, bool inTemplate, const Where& where,
                  int depth);
    // Every key of an object but those `handled` already.
    void ApplyObjectKeys(const Json& json, Engine::SceneObject& object, bool inTemplate,
                         const Where& where, int depth,
                         std::initializer_list<std::string_view> handled);
    void AddComponent(const Json& json, Engine::SceneObject& object, Where where);
    void FillPending();
    void ReadFields(void* object, const Engine::TypeInfo& type, const Json& json,
                    const Where& where, const std::vector<std::string>& reservedKeys);
    void ReadValue(const Engine::FieldRef& field, const Json& value, const Where& where);
    Engine::SceneObject* ResolveObject(const std::string& path, const Where& where);
    // {"fill": pattern}: every template file or asset of the list's kind whose name
    // matches the pattern ('*' for any characters), in name order.
    void FillList(const Engine::ListSlot& slot, const std::string& pattern, const Where& where);

    const PackFiles& files_;
    Engine::Scene& scene_;
    ContentPack& pack_;
    Problems& problems_;
    std::deque<Json> documents_;
    std::map<std::string, const Json*> parsed_;  // by file; none for a file that failed
    std::vector<std::string> expanding_;         // template files being built, outermost first
    std::vector<PendingFields> pending_;
};

}  // namespace Content
