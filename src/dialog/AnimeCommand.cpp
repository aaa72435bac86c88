// "动画": shows or hides an animation object of a map. The line stays, with the sentence
// shown before it, until the next tap.

#include <string>

#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"
#include "engine/SceneObject.h"
#include "world/MapViewCtrl.h"

namespace ViewCtrl {

void AnimeCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string mode = line.Text(1);
    const std::string key = line.Text(2);
    const std::string name = key + "_" + line.Text(3);
    const DialogSpecialSigns& signs = runner.dialogSpecialSign;

    const bool show = mode == signs.toEnableWord;
    if (!show && mode != signs.toDisableWord)
        return LogCommand(runner, "动画 takes " + signs.toEnableWord + " or " +
                                      signs.toDisableWord + ", not \"" + mode + "\"");
    MapViewCtrl* maps = MapViewCtrl::Instance();
    if (!maps) return LogCommand(runner, "the scene has no MapViewCtrl holding the maps");
    Engine::SceneObject* map = MapWithKey(*maps, key);
    if (!map) return LogCommand(runner, "there is no map \"" + key + "\"");
    for (const auto& child : map->Children())
        if (child->name == name) {
            child->SetActive(show);
            return;
        }
    LogCommand(runner, "the map \"" + key + "\" has no object \"" + name + "\"");
}

}  // namespace ViewCtrl
