// "姓名": the speaker of the following text lines; an empty name makes them narration.

#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"

namespace ViewCtrl {

void SpeakerCommand(DialogCtrl& runner, const LineFields& line) {
    std::string name = line.Text(1);
    Model::DialogBoxData& box = runner.dialogData->dialogBoxData;
    box.talkRoleName = std::move(name);
    // A named speaker gets the posture whose name contains the speaker's name.
    if (box.talkRoleName.empty())
        box.dialogPosture = nullptr;
    else
        runner.MatchNameToThePosture();
    runner.JumpLine();
}

}  // namespace ViewCtrl
