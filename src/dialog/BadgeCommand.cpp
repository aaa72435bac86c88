// "徽章": awards a badge, saves the badges at once and shows the badge box until the
// player confirms. A badge awarded before is shown and saved again.

#include "core/GameEvents.h"
#include "dialog/CommandEndings.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "save/SaveLoad.h"

namespace ViewCtrl {

namespace {
Model::BadgeDataSo* FindBadge(const DialogCtrl& runner, const std::string& id) {
    if (!runner.badgePoolData) throw BadLine("the dialog runner has no badge pool");
    for (Model::BadgeDataSo* badge : runner.badgePoolData->allBadges)
        if (badge && badge->badgeDefaultSet.badgeID == id) return badge;
    throw BadLine("no badge has the id \"" + id + "\"");
}
}  // namespace

void BadgeCommand(DialogCtrl& runner, const LineFields& line) {
    Model::BadgeDataSo* badge = FindBadge(runner, line.Text(1));
    badge->badgeSaveData.isUnlock = true;
    // The box is shown first: it hears updateBadge only while active.
    if (HoldOnBox(runner, line, "DialogBadgeBox")) System::GameEvents::updateBadge.Raise(badge);
    if (Utility::SaveLoad* save = Utility::SaveLoad::Instance())
        save->SaveBadge(0);
    else
        LogLine(runner, line, "there is no SaveLoad; the badge is not saved");
}

}  // namespace ViewCtrl
