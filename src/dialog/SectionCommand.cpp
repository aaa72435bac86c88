// "DH": says which section the event plays next time, and what happens now.

#include "dialog/CommandTable.h"
#include "dialog/Commands.h"
#include "dialog/DialogCtrl.h"

namespace ViewCtrl {

void SectionCommand(DialogCtrl& runner, const LineFields& line) {
    const int section = line.Section(1);
    const std::string mode = line.Text(2);

    if (runner.isTeamDialog) {
        if (runner.currentTeamData) runner.currentTeamData->eventSaveData.eventIndex = section;
        runner.isTeamDialog = false;
    } else {
        System::Commands().ForceChangeEventIndexCommand(runner.currentEvent.Get(), section);
    }

    const DialogSpecialSigns& signs = runner.dialogSpecialSign;
    if (mode == signs.paraContinueWord)
        runner.ForcedContinueDialog();
    else if (mode == signs.toExploreWord)
        runner.ToExplore();
    else if (mode == signs.toMainWord)
        runner.ToMain();
    // Any other mode: the line stays until the next tap.
}

}  // namespace ViewCtrl
