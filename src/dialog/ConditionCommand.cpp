// "判断": continues the dialog in one section when a trigger is at a step and in another
// otherwise. A condition whose id contains "Global" is answered by GlobalEventCtrl, whose
// answer is always no: it always continues in the second section.

#include <string>

#include "dialog/CommandTable.h"
#include "dialog/Commands.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"
#include "engine/SceneObject.h"
#include "world/DialogSet.h"
#include "world/GlobalEventCtrl.h"

namespace ViewCtrl {

namespace {
constexpr const char* kGlobalMark = "Global";
}

void ConditionCommand(DialogCtrl& runner, const LineFields& line) {
    const std::string id = line.Text(1);
    const int step = line.Number(2);
    const int whenAtStep = line.Section(4);
    const int otherwise = line.Section(5);

    const bool global = id.find(kGlobalMark) != std::string::npos;
    int section = otherwise;
    if (!global) {
        if (Model::Triggers* trigger = FirstTrigger(id))
            section = trigger->triggerStep == step ? whenAtStep : otherwise;
        else
            // An unknown trigger is at no step, as it is for the conditional choices.
            LogCommand(runner, "there is no trigger \"" + id +
                                   "\"; the dialog goes on in section " +
                                   std::to_string(otherwise));
    }

    // Continuing in a section the script lacks would restart this one: a section made of
    // commands would then run again every frame, and the story would never move on.
    Engine::SceneObject* event = runner.State().currentEvent.Get();
    DialogSet* set = event ? event->GetComponent<DialogSet>() : nullptr;
    if (!set) throw BadLine("no event object is being played to continue in");
    if (!HasSection(*set, section))
        throw BadLine("the event has no section " + std::to_string(section) + " to continue in");

    if (global) {
        if (GlobalEventCtrl* rules = GlobalEventCtrl::Instance()) rules->GlobalEventTrigger(id);
    }
    System::Commands().ForceChangeEventIndexCommand(event, section);
    runner.ForcedContinueDialog();
}

}  // namespace ViewCtrl
