// MagicTool: reading a reflected field by its name, with the value's text form.

#include "core/MagicTool.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace Utility {
namespace {

// Without a format argument, std::to_chars gives the shortest text that reads back as the same
// float, whatever the locale: 0.5f gives "0.5" and 2.0f gives "2". That fits in 32 characters, so
// result.ec is not tested; no terminator is written, so the string ends at result.ptr.
std::string NumberText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ComponentText(const Engine::Component* c) {
    if (!c) return "null";
    std::string objectName = c->Object() ? c->Object()->name : std::string();
    return objectName + " (" + c->Type().name + ")";
}

// Declared ahead because the list overload below calls it for its elements, while its own body
// needs the complete visitor.
std::string FieldText(const Engine::FieldRef& field);

// std::visit needs a matching overload for each alternative a FieldRef can hold, so a new kind of
// field needs one here too. The pointer overloads read straight through their argument, so the
// field must be alive during the visit.
struct FieldTextVisitor {
    std::string operator()(bool* v) const { return *v ? "true" : "false"; }
    std::string operator()(int* v) const { return std::to_string(*v); }
    std::string operator()(float* v) const { return NumberText(*v); }
    std::string operator()(std::string* v) const { return *v; }
    std::string operator()(char32_t* v) const { return Engine::Utf8::Encode(*v); }
    std::string operator()(Engine::Vec2* v) const {
        return "(" + NumberText(v->x) + ", " + NumberText(v->y) + ")";
    }
    std::string operator()(Engine::Vec3* v) const {
        return "(" + NumberText(v->x) + ", " + NumberText(v->y) + ", " + NumberText(v->z) + ")";
    }
    std::string operator()(Engine::Color* v) const {
        return "RGBA(" + NumberText(v->r) + ", " + NumberText(v->g) + ", " + NumberText(v->b) +
               ", " + NumberText(v->a) + ")";
    }
    std::string operator()(const Engine::EnumSlot& e) const {
        int value = e.get(e.field);
        // The sign is tested before the cast, since a negative int would become a huge index. With
        // three names, 2 gives the third name, while 3 and -1 come out as "3" and "-1".
        bool named = value >= 0 && static_cast<std::size_t>(value) < e.names.size();
        return named ? std::string(e.names[value]) : std::to_string(value);
    }
    std::string operator()(Engine::ObjectRef* v) const { return *v ? (*v)->name : "null"; }
    std::string operator()(const Engine::ComponentSlot& c) const {
        return ComponentText(c.ref->GetComponent());
    }
    std::string operator()(const Engine::AssetSlot& a) const {
        const Engine::Asset* asset = a.get(a.field);
        return asset ? asset->name + " (" + std::string(a.typeName) + ")" : "null";
    }
    std::string operator()(const Engine::StructSlot& s) const { return s.type->name; }
    // An argument holding std::monostate gives the same empty text as an empty string.
    std::string operator()(Engine::OpArg* arg) const {
        struct ArgText {
            std::string operator()(std::monostate) const { return ""; }
            std::string operator()(const std::string& v) const { return v; }
            std::string operator()(int v) const { return std::to_string(v); }
            std::string operator()(float v) const { return NumberText(v); }
            std::string operator()(bool v) const { return v ? "true" : "false"; }
        };
        return std::visit(ArgText{}, *arg);
    }
    // Elements go back through FieldText, so nested lists give nested brackets: ints 1 and 2 give
    // "[1, 2]", an empty list "[]".
    std::string operator()(const Engine::ListSlot& l) const {
        std::string text = "[";
        std::size_t n = l.size(l.list);
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) text += ", ";
            text += FieldText(l.element(l.list, i));
        }
        return text + "]";
    }
};

std::string FieldText(const Engine::FieldRef& field) {
    return std::visit(FieldTextVisitor{}, static_cast<const Engine::FieldRef::variant&>(field));
}

}  // namespace

MagicTool::VariableValue MagicTool::StringToVariableValue(Engine::Component& theObject,
                                                          std::string_view theVariableName) {
    return ReadVariable(theObject.Type(), theObject.ReflectedThis(), ComponentText(&theObject),
                        theVariableName);
}

// `object` must be an instance of `type`, since the field's accessor is applied to it unchecked.
// Both log lines come before the lookup, so a request for an unknown field is logged before
// ArgumentError is thrown. The returned text is made at the call and does not follow later changes
// to the field.
MagicTool::VariableValue MagicTool::ReadVariable(const Engine::TypeInfo& type, void* object,
                                                 const std::string& objectText,
                                                 std::string_view theVariableName) {
    Engine::Log::Write(objectText);
    Engine::Log::Write(theVariableName);
    const Engine::FieldInfo* field = type.FindField(theVariableName);
    if (!field)
        throw ArgumentError(type.name + " has no field \"" + std::string(theVariableName) + "\"",
                            "theVariableName");
    Engine::FieldRef ref = field->access(object);
    return {ref, FieldText(ref)};
}

}  // namespace Utility
