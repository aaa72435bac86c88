// "角色": moves a story role to another event object, or hides it everywhere. A role is
// shown only on the event object whose name equals its place.

#include "core/GameEvents.h"
#include "dialog/CommandEndings.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"

namespace ViewCtrl {

void RoleCommand(DialogCtrl& runner, const LineFields& line) {
    if (line.Text(1) != runner.dialogSpecialSign.toRoleMoveWord) return;  // stays
    const std::string role = line.Text(2);
    const std::string map = line.Text(3);
    const std::string spot = line.Text(4);
    std::string place = map + "_" + spot;
    if (place == "Hide_Hide") place.clear();

    if (runner.allEventData)
        for (Model::EventDataSo* event : runner.allEventData->eventPool) {
            if (!event) continue;
            const Model::EventDefaultSet& authored = event->eventDefaultSet;
            if (authored.roleID + authored.roleName != role) continue;
            event->eventSaveData.posID = place;
            System::GameEvents::updateEvents.Raise();
            runner.JumpLine();
            return;
        }
    // Nothing moves; the line stays until the next tap, as for any line without effect.
    LogLine(runner, line, "no role is named \"" + role + "\"");
}

}  // namespace ViewCtrl
