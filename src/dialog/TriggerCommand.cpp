// "触发": sets a trigger's step, or moves it up or down by one digit, then the trigger
// rules of the shown maps run again.

#include <limits>
#include <optional>
#include <string>

#include "core/GameEvents.h"
#include "core/ScriptSyntax.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"

namespace ViewCtrl {

namespace {

// The step `value` makes of `step`: '+' or '-' with the single digit after it ("+3" adds
// 3; "+12" adds 1, the digit right after the sign), otherwise the whole number.
int StepAfter(int step, const std::string& value) {
    const bool up = value.find('+') != std::string::npos;
    const bool down = !up && value.find('-') != std::string::npos;
    if (up || down) {
        if (value.size() < 2 || value[1] < '0' || value[1] > '9')
            throw BadLine("field 2 \"" + value +
                          "\" moves a step by the digit after its sign, and has none");
        const int digit = value[1] - '0';
        // Saturating: a step at the end of what an int holds stays there.
        constexpr int kMax = std::numeric_limits<int>::max(),
                      kMin = std::numeric_limits<int>::min();
        if (up) return step > kMax - digit ? kMax : step + digit;
        return step < kMin + digit ? kMin : step - digit;
    }
    std::optional<int> number = ScriptSyntax::ReadNumber(value);
    if (!number) throw BadLine("field 2 \"" + value + "\" is not a step");
    return *number;
}

}  // namespace

void TriggerCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string id = line.Text(1);
    const std::string value = line.Text(2);
    Model::Triggers* trigger = FirstTrigger(id);
    if (!trigger) throw BadLine("there is no trigger \"" + id + "\"");
    trigger->triggerStep = StepAfter(trigger->triggerStep, value);
    System::GameEvents::triggerFunc.Raise();
    runner.JumpLine();
}

}  // namespace ViewCtrl
