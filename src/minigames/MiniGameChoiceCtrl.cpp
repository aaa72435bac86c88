#include "minigames/MiniGameChoiceCtrl.h"

#include <cmath>

#include "core/GameEvents.h"
#include "engine/Guard.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGameInf.h"

namespace ViewCtrl::MiniGames {

void MiniGameChoiceCtrl::Describe(Engine::TypeBuilder<MiniGameChoiceCtrl>& b) {
    b.Field("miniGameUI", &MiniGameChoiceCtrl::miniGameUI);
    b.Field("miniGameChoicePanel", &MiniGameChoiceCtrl::miniGameChoicePanel);
    b.Field("spriteInOrder", &MiniGameChoiceCtrl::spriteInOrder);
    b.Field("prefabInOrder", &MiniGameChoiceCtrl::prefabInOrder);
    b.Field("pageNumber", &MiniGameChoiceCtrl::pageNumber);
    b.Field("page", &MiniGameChoiceCtrl::page);
    b.Field("pageMax", &MiniGameChoiceCtrl::pageMax);
    b.Operation("LoadMiniGames", &MiniGameChoiceCtrl::LoadMiniGames);
    b.Operation("ChangeMiniGamePage", &MiniGameChoiceCtrl::ChangeMiniGamePage);
    b.Operation("BackToMain", &MiniGameChoiceCtrl::BackToMain);
}

float MiniGameChoiceCtrl::PageCount(std::size_t games) {
    return std::ceil(static_cast<float>(games) / static_cast<float>(kSlotsPerPage));
}

std::string MiniGameChoiceCtrl::PageText(int page, float pageMax) {
    return std::to_string(page) + "/" + std::to_string(static_cast<long long>(pageMax)) + "页";
}

void MiniGameChoiceCtrl::OnEnable() {
    pageMax = PageCount(prefabInOrder.size());
    LoadMiniGames();
}

void MiniGameChoiceCtrl::LoadMiniGames() {
    Engine::SceneObject* panel = miniGameChoicePanel.Get();
    BB_GUARD(panel, "MiniGameChoiceCtrl needs miniGameChoicePanel, the parent of the slots");
    const int first = page * kSlotsPerPage - kSlotsPerPage;
    for (int a = first; a < first + kSlotsPerPage; ++a) {
        Engine::SceneObject* slot = panel->Child(static_cast<std::size_t>(a % kSlotsPerPage));
        if (!slot) {
            Engine::Log::Write("MiniGameChoiceCtrl: the panel has no slot " +
                               std::to_string(a % kSlotsPerPage) + "; game " +
                               std::to_string(a + 1) + " is not offered");
            continue;
        }
        if (a >= static_cast<int>(prefabInOrder.size())) {
            slot->SetActive(false);
            continue;
        }
        slot->SetActive(true);
        if (auto* inf = slot->GetComponent<MiniGameInf>())
            inf->thePrefab = prefabInOrder[a];
        else
            Engine::Log::Write("MiniGameChoiceCtrl: slot " + slot->Path() + " has no MiniGameInf");
        Engine::SceneObject* icon = slot->Child(0);
        if (auto* image = icon ? icon->GetComponent<Engine::Image>() : nullptr)
            image->sprite = a < static_cast<int>(spriteInOrder.size()) ? spriteInOrder[a] : nullptr;
        else
            Engine::Log::Write("MiniGameChoiceCtrl: slot " + slot->Path() +
                               " has no icon image on its child 0");
        Engine::SceneObject* number = slot->Child(2);
        if (auto* text = number ? number->GetComponent<Engine::Text>() : nullptr)
            text->text = std::to_string(a + 1);
        else
            Engine::Log::Write("MiniGameChoiceCtrl: slot " + slot->Path() +
                               " has no number text on its child 2");
    }
    if (pageNumber) pageNumber->text = PageText(page, pageMax);
}

void MiniGameChoiceCtrl::ChangeMiniGamePage(bool right) {
    if (right && pageMax > static_cast<float>(page))
        ++page;
    else if (page >= 2)
        --page;
    LoadMiniGames();
}

void MiniGameChoiceCtrl::SoloMiniGame(Engine::SceneObject* prefab) {
    BB_GUARD(prefab, "MiniGameChoiceCtrl.SoloMiniGame: the slot has no game template");
    BB_GUARD(miniGameUI, "MiniGameChoiceCtrl needs miniGameUI, the parent of a started game");
    GetScene().Instantiate(*prefab, miniGameUI.Get());
}

void MiniGameChoiceCtrl::BackToMain() {
    Object()->SetActive(false);
    System::GameEvents::gameChangeState.Raise(System::GameStates::Main);
}

}  // namespace ViewCtrl::MiniGames
