// "切屏": covers the screen in dark or takes the cover away, over n tenths of a second.
// The line is held until the screen cover has finished and lets it go (ui/ScreenCover).

#include <string>

#include "core/GameEvents.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"

namespace ViewCtrl {

void SwitchScreenCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string mode = line.Text(1);
    const int tenths = line.Number(2);
    if (tenths < 0)
        throw BadLine("field 2 is a time in tenths of a second, 0 or more, not " +
                      std::to_string(tenths));
    const DialogSpecialSigns& signs = runner.dialogSpecialSign;
    const bool dark = mode == signs.toBlackScreen;
    if (!dark && mode != signs.toBackScreen) {
        // Nothing would ever let a hold on this line go: the line is let go at once.
        LogCommand(runner, "切屏 takes " + signs.toBlackScreen + " or " + signs.toBackScreen +
                               ", not \"" + mode + "\"; the dialog goes on at once");
        runner.JumpLine();
        return;
    }
    auto& cover = dark ? System::GameEvents::darkCover : System::GameEvents::noCover;
    if (cover.Count() == 0)
        throw BadLine("no screen cover is there to " + std::string(dark ? "darken" : "clear") +
                      " the screen");
    // Held before the raise: a cover with nothing to fade lets the line go inside it.
    runner.Hold("切屏");
    cover.Raise(tenths);
}

}  // namespace ViewCtrl
