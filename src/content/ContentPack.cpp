/*
 * Answers lookups in a loaded pack by kind, name or file, with null or an empty list for what is
 * absent, and starts the loading itself. Loading builds the scene asleep and hands back a pack
 * only when no problem was found; the plain variant then wakes the scene.
 */
#include "content/ContentPack.h"

#include "content/Loader.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;

namespace Content {

Engine::Asset* ContentPack::Find(const std::string& kind, const std::string& name) const {
    auto k = byKind_.find(kind);
    if (k == byKind_.end()) return nullptr;
    auto n = k->second.find(name);
    return n == k->second.end() ? nullptr : n->second;
}

std::vector<Engine::Asset*> ContentPack::All(const std::string& kind) const {
    auto k = ordered_.find(kind);
    return k == ordered_.end() ? std::vector<Engine::Asset*>{} : k->second;
}

Engine::SceneObject* ContentPack::Template(const std::string& file) const {
    auto t = templates_.find(file);
    return t == templates_.end() ? nullptr : t->second.Get();
}

std::unique_ptr<ContentPack> LoadPack(const fs::path& folder, Engine::Scene& scene,
                                      Problems& problems) {
    auto pack = LoadPackAsleep(folder, scene, problems);
    if (pack) scene.EndLoad();
    return pack;
}

std::unique_ptr<ContentPack> LoadPackAsleep(const fs::path& folder, Engine::Scene& scene,
                                            Problems& problems) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        problems.Add(folder.string(), "", "no content pack here: the folder does not exist");
        return nullptr;
    }
    PackFiles files(folder);
    auto pack = std::make_unique<ContentPack>();
    // The loader writes straight into the pack and the scene. A failed run drops the pack, but
    // objects already put into the scene stay there until the caller discards it.
    Loader loader(files, scene, *pack, problems);
    if (!loader.Run()) return nullptr;
    return pack;
}

fs::path DefaultPackFolder(const fs::path& executable, const fs::path& sourceTree) {
    std::error_code ec;
    // For /game/build/bin/app the folders tried are /game/build/bin, /game/build and /game,
    // nearest first.
    fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
    // Installed next to the executable, or two levels up from a build folder.
    for (fs::path at : {dir, dir.parent_path(), dir.parent_path().parent_path()})
        if (fs::is_regular_file(at / "content" / "scene.json", ec)) return at / "content";
    return sourceTree / "content";
}

}  // namespace Content
