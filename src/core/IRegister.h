#pragma once
// The interface of components that follow bus channels while they are active: they
// subscribe in RegisterAction (from OnEnable) and leave in UnRegisterAction (from
// OnDisable), so an inactive component never hears a raise.

namespace Utility {

class IRegister {
  public:
    virtual ~IRegister() = default;
    // Subscribes the component's handlers to their channels.
    virtual void RegisterAction() = 0;
    // Removes every subscription RegisterAction made.
    virtual void UnRegisterAction() = 0;
};

}  // namespace Utility
