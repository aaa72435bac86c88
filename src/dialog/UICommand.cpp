// "UI": opens a panel. The only panel a script opens is the go-to-map button.

#include <string>

#include "core/UIParts.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"

namespace ViewCtrl {

namespace {
constexpr const char* kMapPanelWord = "地图";
constexpr const char* kGoToMapPart = "GoToMap";
}  // namespace

// Field 1 is the action and field 2 the panel. A wrong action returns before JumpLine, so the line
// stays; once the action is right, the line is left even when the panel is unknown or UIParts is
// missing, and the log alone tells of it.
void UICommand(DialogCtrl& runner, const LineFields& line) {
    const DialogSpecialSigns& signs = runner.dialogSpecialSign;
    const std::string action = line.Text(1);
    if (action != signs.toOpen)
        return LogCommand(runner, "UI takes " + signs.toOpen + ", not \"" + action + "\"");
    const std::string panel = line.Text(2);
    // The script's word is only compared here; the part that gets shown is looked up under
    // kGoToMapPart.
    if (panel != kMapPanelWord)
        LogCommand(runner, "UI opens no panel \"" + panel + "\"; only " + kMapPanelWord);
    else if (UIParts* parts = UIParts::Instance())
        parts->SetUIPartsActive(kGoToMapPart, true);
    else
        LogCommand(runner, "there is no UIParts to open the go-to-map button");
    runner.JumpLine();
}

}  // namespace ViewCtrl
