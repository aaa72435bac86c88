#include "ui/EndClickShow.h"

#include "core/UIParts.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

void EndClickShow::Describe(Engine::TypeBuilder<EndClickShow>& b) {
    b.Field("endText", &EndClickShow::endText);
    b.Field("miniGameParent", &EndClickShow::miniGameParent);
    b.Operation("EndClick", &EndClickShow::EndClick);
}

void EndClickShow::EndClick() {
    if (endText)
        endText->SetActive(true);
    else
        Engine::Log::Write("EndClickShow.EndClick: endText is not set; the ending cannot be left");
}

void EndClickShow::Update() {
    // The text's own flag, not its activity in the hierarchy, says the ending was shown.
    if (!endText || !endText->activeSelf() || !Engine::Input::PointerDown()) return;
    if (miniGameParent) GetScene().Destroy(miniGameParent.Get());
    // Put away with the ending, so that when this component lives outside the removed
    // tree the presses of the next game do not bring the menu up again.
    endText->SetActive(false);
    if (ViewCtrl::UIParts* parts = ViewCtrl::UIParts::Instance())
        parts->SetUIPartsActive("MainUI", true);
    else
        Engine::Log::Write("EndClickShow: there is no UIParts; the main menu cannot be shown");
}
