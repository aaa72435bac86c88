/*
 * Refreshes the events and the backpack from their records on demand.
 */
#include "ui/DebugCtrl.h"

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "world/ItemViewCtrl.h"

void DebugCtrl::Describe(Engine::TypeBuilder<DebugCtrl>& b) {
    b.Operation("ManualUpdate", &DebugCtrl::ManualUpdate);
}

void DebugCtrl::ManualUpdate() {
    System::GameEvents::updateEvents.Raise();
    // Looked up only after the events were raised, so a scene without a backpack still gets its
    // events refreshed.
    ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance();
    if (!backpack) {
        Engine::Log::Write("DebugCtrl.ManualUpdate: there is no ItemViewCtrl; the backpack stays");
        return;
    }
    backpack->SetHasItems();
    backpack->UpdateItemPanel();
}
