#pragma once
// A binding: content's way of saying "when this happens, call that operation of
// that component with this argument". Buttons (onClick), pointer bindings, input
// fields (onEndEdit), timelines (onEnd) and OnEnableBindings hold lists of them.
//
//     { "target": "../..#MiniGame01Blood", "operation": "ChooseTool", "argument": "采血管" }
//
// Instead of a component, a binding may name a scene object; an object has one
// operation, SetActive, which takes true or false:
//
//     { "object": "/Canvas/TaskView", "operation": "SetActive", "argument": true }
//
// The operation is looked up by name in the target's reflected operations when it
// is called; a binding that does not fit logs one clear line and calls nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace Engine {

// What a pointer did to a widget; see UIEventSystem for when each is sent.
enum class PointerNotification { Press, Release, Click, BeginDrag, Drag, EndDrag, Drop };

}  // namespace Engine

BB_ENUM_NAMES(Engine::PointerNotification, "Press", "Release", "Click", "BeginDrag", "Drag",
              "EndDrag", "Drop");

namespace Engine {

class Binding {
    BB_RECORD(Binding)
  public:
    // Which notification fires it (read by PointerBindings; other holders ignore it).
    PointerNotification notification = PointerNotification::Click;
    Ref<Component> target;
    ObjectRef object;  // a scene object instead of a component: its operation is SetActive
    std::string operation;
    OpArg argument;  // none, a string, an int, a float or a bool
    // Pass the holder's own value (an input field's text) instead of `argument`.
    bool passValue = false;
};

// The one operation a binding can call on a scene object (`object`).
inline constexpr std::string_view kSetActive = "SetActive";

// Why `binding` cannot be called with `value` (the holder's own value, used when
// `passValue` is set); none when it can.
std::optional<std::string> BindingProblem(const Binding& binding, const OpArg& value = {});

// Calls the bound operation. False, with a log line naming `holder` and the
// mistake, when the target is gone, has no such operation or the argument does not fit.
bool Invoke(const Binding& binding, std::string_view holder, const OpArg& value = {});

// Invokes every binding of `bindings` in order (all of them, even after a failure).
void InvokeAll(const std::vector<Binding>& bindings, std::string_view holder,
               const OpArg& value = {});

// The kind of value an argument holds.
ArgKind KindOf(const OpArg& argument);

}  // namespace Engine
