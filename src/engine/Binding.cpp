/*
 * Carries out bindings in two passes, a check and then the call. BindingProblem chooses the
 * argument, judges it against either the scene object or the component's reflected operations, and
 * returns the first mistake as text. Invoke runs that check, logs the text on failure, and
 * otherwise looks up the same object or operation again without testing it. The second pass relies
 * on the first, so a new kind of call needs its own test in BindingProblem before Invoke may make
 * it.
 */
#include "engine/Binding.h"

#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Engine {

void Binding::Describe(TypeBuilder<Binding>& b) {
    b.Field("notification", &Binding::notification);
    b.Field("target", &Binding::target);
    b.Field("object", &Binding::object);
    b.Field("operation", &Binding::operation);
    b.Field("argument", &Binding::argument);
    b.Field("passValue", &Binding::passValue);
}

// The case numbers are positions of the alternatives inside OpArg, so reordering those would make
// this return the wrong kind. Index 0 falls to the default and counts as no argument.
ArgKind KindOf(const OpArg& argument) {
    switch (argument.index()) {
        case 1:
            return ArgKind::String;
        case 2:
            return ArgKind::Int;
        case 3:
            return ArgKind::Float;
        case 4:
            return ArgKind::Bool;
        default:
            return ArgKind::None;
    }
}

namespace {

// The argument converted to what the operation takes; none when it does not fit.
// JSON cannot tell 1 from 1.0, so whole numbers fit float operations and whole
// floats fit int operations.
std::optional<OpArg> Fit(const OpArg& given, ArgKind wanted) {
    ArgKind kind = KindOf(given);
    // This also matches None with None, so an operation without an argument accepts only an empty
    // one.
    if (kind == wanted) return given;
    if (wanted == ArgKind::Float && kind == ArgKind::Int) return OpArg(float(std::get<int>(given)));
    if (wanted == ArgKind::Int && kind == ArgKind::Float) {
        float f = std::get<float>(given);
        // The range is tested before the cast because converting a float beyond int's range is
        // undefined; 2e9 stays below the limit of 2147483647. So 3.0 becomes 3, while 2.5, 3e9,
        // infinity and NaN do not fit.
        if (std::floor(f) == f && std::fabs(f) < 2e9f) return OpArg(int(f));
    }
    return std::nullopt;
}

std::string_view KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::String:
            return "a string";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "true or false";
        default:
            return "no argument";
    }
}

std::string ArgText(const OpArg& a) {
    switch (KindOf(a)) {
        case ArgKind::String:
            return "the string \"" + std::get<std::string>(a) + "\"";
        case ArgKind::Int:
            return "the int " + std::to_string(std::get<int>(a));
        case ArgKind::Float: {
            std::ostringstream out;
            out << std::get<float>(a);
            return "the float " + out.str();
        }
        case ArgKind::Bool:
            return std::get<bool>(a) ? "true" : "false";
        default:
            return "no argument";
    }
}

std::string TargetName(const Component& c) {
    std::string name = c.Type().name;
    if (c.Object()) name += " on \"" + c.Object()->Path() + "\"";
    return name;
}

// Why a binding on a scene object cannot be called with `given`; none when it can.
std::optional<std::string> ObjectProblem(const SceneObject& object, const Binding& binding,
                                         const OpArg& given) {
    const std::string name = "the object \"" + object.Path() + "\"";
    if (binding.operation != kSetActive)
        return name + " has one bindable operation, SetActive, not \"" + binding.operation + "\"";
    // Fit is not used here: an int 1 is refused rather than taken for true, which lets Invoke read
    // the bool directly.
    if (KindOf(given) != ArgKind::Bool)
        return "SetActive of " + name + " takes true or false, but the binding gives " +
               ArgText(given);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BindingProblem(const Binding& binding, const OpArg& value) {
    Component* target = binding.target.GetComponent();
    // Invoke repeats this choice. The two must agree, or the value checked would not be the value
    // passed.
    const OpArg& given = binding.passValue ? value : binding.argument;
    if (SceneObject* object = binding.object.Get()) {
        if (target) return "it names both a target component and an object; give only one";
        return ObjectProblem(*object, binding, given);
    }
    if (!target) return "its target component is not set or no longer exists";
    const OperationInfo* op = target->Type().FindOperation(binding.operation);
    if (!op) {
        std::string known;
        for (const OperationInfo& o : target->Type().operations)
            known += (known.empty() ? "" : ", ") + o.name;
        return TargetName(*target) + " has no bindable operation \"" + binding.operation +
               "\" (it has: " + (known.empty() ? "none" : known) + ")";
    }
    // Only whether a conversion exists matters here; Invoke converts again to get the value.
    if (!Fit(given, op->arg))
        return binding.operation + " of " + TargetName(*target) + " takes " +
               std::string(KindName(op->arg)) + ", but the binding gives " + ArgText(given);
    return std::nullopt;
}

bool Invoke(const Binding& binding, std::string_view holder, const OpArg& value) {
    if (auto problem = BindingProblem(binding, value)) {
        Log::Write("binding of " + std::string(holder) + " not called: " + *problem);
        return false;
    }
    // From here on nothing is tested. The check above has shown that an object's argument holds a
    // bool, or that the component, its operation and the result of Fit all exist.
    const OpArg& given = binding.passValue ? value : binding.argument;
    if (SceneObject* object = binding.object.Get()) {
        object->SetActive(std::get<bool>(given));
        return true;
    }
    Component* target = binding.target.GetComponent();
    const OperationInfo* op = target->Type().FindOperation(binding.operation);
    op->call(target->ReflectedThis(), *Fit(given, op->arg));
    return true;
}

void InvokeAll(const std::vector<Binding>& bindings, std::string_view holder, const OpArg& value) {
    // An operation may change the list's owner (a button that hides its panel);
    // the copy keeps the walk valid.
    std::vector<Binding> copy = bindings;
    // The result is dropped on purpose: a failed binding has logged its own line, and the next one
    // still runs.
    for (const Binding& b : copy) Invoke(b, holder, value);
}

}  // namespace Engine
