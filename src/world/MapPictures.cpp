#include "world/MapPictures.h"

#include <string>

#include "engine/SceneObject.h"

namespace ViewCtrl {

void MapPictures::Record(const std::vector<Engine::ObjectRef>& maps) {
    authored_.clear();
    for (const Engine::ObjectRef& map : maps) {
        if (!map) continue;
        // The key is the map's name up to its first '_' ("s07_whole" answers to "s07").
        const std::string prefix = map->name.substr(0, map->name.find('_')) + "_";
        for (const auto& child : map->Children())
            if (child->name.rfind(prefix, 0) == 0)
                authored_.push_back({Engine::ObjectRef(child.get()), child->activeSelf()});
    }
}

void MapPictures::Restore() const {
    for (const Authored& a : authored_)
        if (Engine::SceneObject* object = a.object.Get()) object->SetActive(a.active);
}

}  // namespace ViewCtrl
