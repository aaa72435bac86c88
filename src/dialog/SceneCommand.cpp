// "场景": leaves one map for another. The new map's number goes into the current-map
// trigger, so a continue shows it again; its entry event plays at once when automatic.

#include <optional>

#include "core/GameEvents.h"
#include "core/UIParts.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "world/MapViewCtrl.h"

namespace ViewCtrl {

namespace {

constexpr const char* kWholeMap = "s07";
constexpr const char* kCurrentMapTrigger = "当前地图";

// The number in characters 1 and 2 of a map key ("s07" gives 7); none when they are not digits.
std::optional<int> MapNumber(const std::string& key) {
    const char32_t tens = Engine::Utf8::At(key, 1), ones = Engine::Utf8::At(key, 2);
    auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    if (!digit(tens) || !digit(ones)) return std::nullopt;
    return static_cast<int>(tens - U'0') * 10 + static_cast<int>(ones - U'0');
}

}  // namespace

void SceneCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string leave = line.Text(1);
    const std::string enter = line.Text(2);

    // Everything is checked before anything changes: a half-made change of map would
    // leave two maps shown, or none.
    MapViewCtrl& maps = MapSwitcher();
    Engine::SceneObject* from = MapWithKey(maps, leave);
    if (!from) throw BadLine("there is no map \"" + leave + "\" to leave");
    Engine::SceneObject* to = MapWithKey(maps, enter);
    if (!to) throw BadLine("there is no map \"" + enter + "\" to enter");
    std::optional<int> number = MapNumber(enter);
    if (!number) throw BadLine("the map key \"" + enter + "\" holds no two-digit map number");

    maps.isWholeMap = enter == kWholeMap;
    if (UIParts* parts = UIParts::Instance()) parts->MapHintChange();
    from->SetActive(false);
    to->SetActive(true);
    runner.Run().currentMap = to;
    if (Model::Triggers* current = FirstTrigger(kCurrentMapTrigger))
        current->triggerStep = *number;
    else
        LogCommand(runner, std::string("there is no trigger \"") + kCurrentMapTrigger +
                               "\"; the map a continue shows stays as it was");
    runner.JumpLine();

    // The map locks follow their triggers on every change of map, not only when the whole
    // map is opened from its button: entering it by a script must not show stale locks.
    System::GameEvents::unlockMap.Raise();
    // The runner plays the entry event here when it is automatic, replacing this section.
    System::GameEvents::enterScene.Raise();
    System::GameEvents::updateEvents.Raise();
}

}  // namespace ViewCtrl
