#pragma once
// The single-instance component base: one registered instance per type T,
// reached through `T::Instance()`.
//
//     class MusicCtrl : public Utility::SingleTon<MusicCtrl> {
//         BB_COMPONENT(MusicCtrl)
//     protected:
//         void Awake() override {
//             SingleTon::Awake();   // always first
//             ...                   // runs even when the base destroyed this object
//         }
//     };
//
// Creation step (Awake, before the component first becomes active):
//   - a live registered instance exists: this component's whole scene object is
//     destroyed (at the end of the frame) and the registered one stays;
//   - otherwise this component becomes the registered instance.
// "Live" means not destroyed and not marked for destruction: an instance whose
// object is already being destroyed will be gone at the end of this frame, so a
// successor created in the same frame takes the slot instead of destroying itself
// (otherwise both would die and the type would be left without an instance).
// A duplicate still becomes active until the frame ends, so its OnDisable runs at
// destruction and undoes what its Awake subscribed, as for any other component.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace Utility {

// `Base` is the component class the single instance derives from: a component of its own
// by default, or a shared base such as a mini-game's (SingleTon<MiniGame21Map, MiniGameBase>).
template <class T, class Base = Engine::Component>
class SingleTon : public Base {
  public:
    // The registered instance; none before one registers and once it is destroyed.
    // An instance marked for destruction is still returned until the frame ends.
    static T* Instance() { return instance_.Get(); }

  protected:
    void Awake() override {
        T* registered = instance_.Get();
        if (registered && registered != this && !registered->Object()->IsDestroying()) {
            this->GetScene().Destroy(this->Object());
            return;
        }
        instance_ = Engine::Ref<T>(static_cast<T*>(this));
    }

  private:
    // A weak handle, so a destroyed instance reads as none without any clean-up.
    static inline Engine::Ref<T> instance_;
};

}  // namespace Utility
