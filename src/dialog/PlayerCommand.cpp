// "玩家": asks the player for a name or a sex, holding the line until the box is answered.

#include "core/UIParts.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "ui/PlayerInputBox.h"

namespace ViewCtrl {

void PlayerCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string word = line.Text(0);
    const std::string what = line.Text(1);
    Engine::Log::Write(word);
    Engine::Log::Write(what);

    const DialogSpecialSigns& signs = runner.dialogSpecialSign;
    std::string part;
    if (what == signs.toInputName)
        part = "DialogNameInputBox";
    else if (what == signs.toInputSex)
        part = "DialogSexInputBox";
    else
        return LogCommand(runner, "玩家 asks with " + signs.toInputName + " or " +
                                      signs.toInputSex + ", not \"" + what + "\"");

    // Holding without a box to answer would stop the story for good.
    UIParts* parts = UIParts::Instance();
    Engine::SceneObject* box = parts ? parts->GetUIParts(part) : nullptr;
    if (!box) throw BadLine("there is no UI part \"" + part + "\" to ask the player with");
    if (!box->GetComponentInChildren<PlayerInputBox>(true))
        throw BadLine("the UI part \"" + part + "\" has no PlayerInputBox to answer with");
    // Held before the box is shown, so the box takes this hold as it opens.
    runner.Hold(part);
    parts->SetUIPartsActive(part, true);
}

}  // namespace ViewCtrl
