// "DH": says which section the event plays next time, and what happens now.

#include "core/ScriptSyntax.h"
#include "dialog/CommandEndings.h"
#include "dialog/CommandTable.h"
#include "dialog/Commands.h"
#include "dialog/DialogCtrl.h"

namespace ViewCtrl {

void SectionCommand(DialogCtrl& runner, const LineFields& line) {
    const int section = line.Section(1);
    const std::string mode = line.Text(2);
    DialogRunState& state = runner.Run();

    // A section the script lacks would be saved with the event, and "继续" there would
    // replay this line every frame: the line is refused and the dialog goes on.
    if (state.isTeamDialog) {
        const Model::EventDataSo* team = state.currentTeamData;
        if (team && team->eventDefaultSet.dialog &&
            !ScriptSyntax::SectionAt(team->eventDefaultSet.dialog->text, section,
                                     runner.dialogSpecialSign.splitChar))
            throw BadLine("the script of " + team->name + " has no section " +
                          std::to_string(section));
    } else {
        RequireSection(runner, section);
    }

    if (state.isTeamDialog) {
        if (state.currentTeamData) state.currentTeamData->eventSaveData.eventIndex = section;
        state.isTeamDialog = false;
    } else {
        System::Commands().ForceChangeEventIndexCommand(state.currentEvent.Get(), section);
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
