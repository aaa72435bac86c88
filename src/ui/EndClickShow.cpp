#include "ui/EndClickShow.h"

#include "core/GameManager.h"
#include "core/UIParts.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "ui/ExploreViewCtrl.h"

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
    if (Engine::SceneObject* ending = miniGameParent.Get()) {
        // Hidden first, so that nothing of it hears this press in the rest of the frame.
        ending->SetActive(false);
        GetScene().Destroy(ending);
    }
    // Put away with the ending, so that when this component lives outside the removed
    // tree the presses of the next game do not bring the menu up again.
    endText->SetActive(false);
    const System::GameManager* manager = System::GameManager::Instance();
    const System::GameStates state = manager ? manager->gameState : System::GameStates::Main;
    if (state == System::GameStates::MiniGameChoice) {
        // An ending played from the choice menu: the menu is there again, under it.
        return;
    }
    if (state == System::GameStates::Dialog) {
        // The story's last dialog is still open behind the ending: the story is over, and
        // it goes back to the main menu with every record at its start, as at 结局.
        if (ViewCtrl::ExploreViewCtrl* explore = ViewCtrl::ExploreViewCtrl::Instance()) {
            explore->ResetGame();
            return;
        }
        Engine::Log::Write("EndClickShow: there is no ExploreViewCtrl; the story is not reset");
    }
    if (ViewCtrl::UIParts* parts = ViewCtrl::UIParts::Instance())
        parts->SetUIPartsActive("MainUI", true);
    else
        Engine::Log::Write("EndClickShow: there is no UIParts; the main menu cannot be shown");
}
