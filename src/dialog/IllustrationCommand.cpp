// "插画": shows an illustration over the map, or clears it.

#include "core/GameEvents.h"
#include "core/UIParts.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"

namespace ViewCtrl {

namespace {
constexpr const char* kIllustrationPart = "DialogIllustration";
}

void IllustrationCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string mode = line.Text(1);
    const std::string name = line.Text(2);
    const DialogSpecialSigns& signs = runner.dialogSpecialSign;

    const bool show = mode == signs.startIllustrationWord;
    if (show || mode == signs.endIllustrationWord) {
        // The part first: its view listens only while it is active.
        if (UIParts* parts = UIParts::Instance())
            parts->SetUIPartsActive(kIllustrationPart, show);
        else
            LogCommand(runner, "there is no UIParts to show the illustration part");
        System::GameEvents::showIllustration.Raise(name, show);
    } else {
        LogCommand(runner, "插画 takes " + signs.startIllustrationWord + " or " +
                               signs.endIllustrationWord + ", not \"" + mode + "\"");
    }
    runner.JumpLine();
}

}  // namespace ViewCtrl
