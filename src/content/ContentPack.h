#pragma once
// A loaded content pack: every asset (texts, sprites, sounds, data records) by
// kind and name, and the templates by file. Assets live as long as the pack.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/Problems.h"
#include "engine/Asset.h"
#include "engine/Handle.h"

namespace Engine {
class Scene;
}

namespace Content {

class ContentPack {
  public:
    // The asset of that kind ("Sprite", "TextAsset", "AudioClip" or a record class
    // such as "EventDataSo") and name; none when absent.
    Engine::Asset* Find(const std::string& kind, const std::string& name) const;
    template <class T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(Find(std::string(T::kTypeName), name));
    }
    // Every asset of a kind, in loading order.
    std::vector<Engine::Asset*> All(const std::string& kind) const;
    // The root of the template loaded from `file` (relative to the pack); none when absent.
    Engine::SceneObject* Template(const std::string& file) const;

    // Where an object of the scene or of a template was written: its file and the JSON
    // pointer of the object in it; none for an object made at run time.
    struct Origin {
        std::string file;
        std::string pointer;
    };
    const Origin* OriginOf(const Engine::SceneObject& object) const {
        auto found = origins_.find(&object);
        return found == origins_.end() ? nullptr : &found->second;
    }

    std::size_t RecordCount() const { return recordCount_; }
    std::size_t ObjectCount() const { return objectCount_; }
    std::size_t TemplateCount() const { return templates_.size(); }

  private:
    friend class Loader;
    std::vector<std::unique_ptr<Engine::Asset>> owned_;
    std::map<std::string, std::map<std::string, Engine::Asset*>> byKind_;
    std::map<std::string, std::vector<Engine::Asset*>> ordered_;
    std::map<std::string, Engine::ObjectRef> templates_;
    std::unordered_map<const Engine::SceneObject*, Origin> origins_;
    std::size_t recordCount_ = 0;
    std::size_t objectCount_ = 0;
};

// Loads the pack in `folder` into `scene`: records first, then templates and the
// scene tree, then the creation hooks in tree order. On any mistake nothing is woken,
// `problems` lists every mistake and the result is none.
std::unique_ptr<ContentPack> LoadPack(const std::filesystem::path& folder, Engine::Scene& scene,
                                      Problems& problems);
// The same, but the scene is left built and asleep: nothing is woken, so nothing reaches
// the drawing or sound backends, and it may run on another thread while they start. The
// caller wakes it with `scene.EndLoad()` on the game's thread (a pack that failed comes
// back as none, its scene to be discarded unwoken).
std::unique_ptr<ContentPack> LoadPackAsleep(const std::filesystem::path& folder,
                                            Engine::Scene& scene, Problems& problems);

// The pack used when none is given: `content/` next to the executable, above it, or
// in the source tree.
std::filesystem::path DefaultPackFolder(const std::filesystem::path& executable,
                                        const std::filesystem::path& sourceTree);

}  // namespace Content
