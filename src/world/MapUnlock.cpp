/*
 * Subscribes UnlockMap to the unlockMap broadcast, which then matches the trigger store against a
 * list of objects by name.
 */
#include "world/MapUnlock.h"

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

void MapUnlock::Describe(Engine::TypeBuilder<MapUnlock>& b) {
    b.Field("triggerPool", &MapUnlock::triggerPool);
    b.Field("allMaps", &MapUnlock::allMaps);
    b.Operation("UnlockMap", &MapUnlock::UnlockMap);
}

void MapUnlock::OnEnable() {
    // OnEnable runs again at each reactivation while only OnDestroy unsubscribes, so without this
    // flag the handler would be registered again.
    if (subscribed_.value) return;
    System::GameEvents::unlockMap.Subscribe(this, &MapUnlock::UnlockMap);
    subscribed_.value = true;
}

void MapUnlock::OnDestroy() {
    if (!subscribed_.value) return;
    System::GameEvents::unlockMap.Unsubscribe(this, &MapUnlock::UnlockMap);
    subscribed_.value = false;
}

void MapUnlock::UnlockMap() {
    if (!triggerPool) {
        Engine::Log::Write("MapUnlock.UnlockMap: triggerPool is not set on " + Object()->Path());
        return;
    }
    // With duplicate ids the later entry wins: steps 0 then 2 leave the object inactive.
    for (const Model::Triggers& trigger : triggerPool->allTriggers.triggerPool)
        for (const Engine::ObjectRef& ref : allMaps)
            if (Engine::SceneObject* object = ref.Get(); object && object->name == trigger.id)
                object->SetActive(trigger.triggerStep == 0);
}
