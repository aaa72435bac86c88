/*
 * Keeps the token of one held dialog line and spends it once. Take fills hold_, then Release or
 * ContinueAt passes it to the runner, or logs and returns false without one.
 */
#include "core/HeldLine.h"

#include <string>

#include "engine/Log.h"

namespace ViewCtrl {

namespace {
System::IDialog* Runner(std::string_view holder) {
    System::IDialog* dialog = System::Dialog();
    if (!dialog)
        Engine::Log::Write(std::string(holder) + ": there is no dialog runner to let go on");
    return dialog;
}
}  // namespace

void HeldLine::Take() {
    System::IDialog* dialog = System::Dialog();
    hold_ = dialog ? dialog->CurrentHold() : System::DialogHold{};
}

bool HeldLine::Release(std::string_view holder) {
    const System::DialogHold hold = hold_;
    // Emptied before the runner is called, so a new hold taken during that call is not wiped
    // afterwards.
    hold_ = {};
    System::IDialog* dialog = Runner(holder);
    return dialog && dialog->Release(hold, holder);
}

bool HeldLine::ContinueAt(Engine::SceneObject* event, int section, std::string_view holder,
                          System::DialogRestart restart) {
    const System::DialogHold hold = hold_;
    hold_ = {};
    System::IDialog* dialog = Runner(holder);
    return dialog && dialog->ContinueAt(hold, event, section, holder, restart);
}

}  // namespace ViewCtrl
