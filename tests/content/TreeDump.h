/*
 * Walks live objects recursively and appends to one string: the walk starts at the scene's roots,
 * then visits the listed templates, printing an object, its components and their fields before its
 * children. A nested struct sends the walk back through its own fields, and a list through its
 * elements. References are named but not followed, so objects that point at each other cannot make
 * it loop. The indentation level is passed down by hand, two spaces a level, and the function that
 * starts a line is not always the one that ends it.
 */
#pragma once
// The loaded shape of a pack as text, one line an object and one a field: every
// object of the scene and of each template in tree order, with its name, activity,
// layer and transform, and each component with its type, its switch and every
// reflected field's value. References are written as the path of what they point
// at (a template root as its file), so two loads of equal packs dump equal text
// however their files were cut.

#include <cstdio>
#include <string>
#include <variant>

#include "content/ContentPack.h"
#include "engine/Binding.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace TreeDump {

// Nine significant digits tell any two different floats apart, so a changed bit in a value shows
// in the text: 0.1f prints as 0.100000001, while 0.5f stays 0.5. The longest results, such as
// -3.40282347e+38, fit the buffer easily.
inline std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

// The file list does two jobs: its order is the order of the templates in the dump, and it decides
// which roots count as templates when a path is written. A root whose file is not listed gets a
// plain path with a leading slash.
class Dumper {
  public:
    explicit Dumper(const Content::ContentPack& pack, std::vector<std::string> templateFiles)
        : pack_(pack), templateFiles_(std::move(templateFiles)) {}

    std::string Scene(const Engine::Scene& scene) {
        std::string out;
        for (const auto& root : scene.Roots()) Object(out, *root, 0);
        for (const std::string& file : templateFiles_) {
            out += "template " + file + "\n";
            // A file the pack has no template for keeps its heading with nothing under it, so the
            // gap shows in a comparison.
            if (Engine::SceneObject* root = pack_.Template(file)) Object(out, *root, 1);
        }
        return out;
    }

  private:
    // Where an object is: its path from its root, its root named by template file
    // when it is one.
    std::string PathOf(const Engine::SceneObject* object) const {
        if (!object) return "null";
        const Engine::SceneObject* root = object;
        while (root->Parent()) root = root->Parent();
        // The root is matched by address, not by name, so a scene object that shares a template's
        // name is not mistaken for it.
        for (const std::string& file : templateFiles_)
            if (pack_.Template(file) == root) {
                // The file stands in for the root's own name. With file "f", the path
                // "Door/Handle" becomes "{f}/Handle", and the root "Door", having no slash,
                // becomes "{f}".
                std::string inside = object->Path();
                auto slash = inside.find('/');
                return "{" + file + "}" + (slash == std::string::npos ? "" : inside.substr(slash));
            }
        return "/" + object->Path();
    }

    // Appends the value without a line break, which Fields adds. The level is that of the line the
    // value starts on, so anything that spills onto further lines is indented from there.
    void Value(std::string& out, const Engine::FieldRef& ref, int level) {
        // The branches are chosen at compile time by exact slot type. An alternative without a
        // branch would still compile and print nothing, so a new one in FieldRef needs its own
        // here.
        std::visit(
            [&](auto&& slot) {
                using S = std::decay_t<decltype(slot)>;
                if constexpr (std::is_same_v<S, bool*>) {
                    out += *slot ? "true" : "false";
                } else if constexpr (std::is_same_v<S, int*>) {
                    out += std::to_string(*slot);
                } else if constexpr (std::is_same_v<S, float*>) {
                    out += Number(*slot);
                } else if constexpr (std::is_same_v<S, std::string*>) {
                    // The quotes keep an empty string and outer spaces visible.
                    out += "\"" + *slot + "\"";
                } else if constexpr (std::is_same_v<S, char32_t*>) {
                    out += "U+" + std::to_string(static_cast<unsigned>(*slot));
                } else if constexpr (std::is_same_v<S, Engine::Vec2*>) {
                    out += "(" + Number(slot->x) + ", " + Number(slot->y) + ")";
                } else if constexpr (std::is_same_v<S, Engine::Vec3*>) {
                    out += "(" + Number(slot->x) + ", " + Number(slot->y) + ", " + Number(slot->z) +
                           ")";
                } else if constexpr (std::is_same_v<S, Engine::Color*>) {
                    out += "rgba(" + Number(slot->r) + ", " + Number(slot->g) + ", " +
                           Number(slot->b) + ", " + Number(slot->a) + ")";
                } else if constexpr (std::is_same_v<S, Engine::EnumSlot>) {
                    out += "enum " + std::to_string(slot.get(slot.field));
                } else if constexpr (std::is_same_v<S, Engine::ObjectRef*>) {
                    out += PathOf(slot->Get());
                } else if constexpr (std::is_same_v<S, Engine::ComponentSlot>) {
                    Engine::Component* c = slot.ref->GetComponent();
                    // The index separates components of one type on the same object:
                    // "/Door#Light[1]" is the second Light of the root Door.
                    out += c ? PathOf(c->Object()) + "#" + c->Type().name + "[" +
                                   std::to_string(IndexAmongItsType(*c)) + "]"
                             : std::string("null");
                } else if constexpr (std::is_same_v<S, Engine::AssetSlot>) {
                    Engine::Asset* a = slot.get(slot.field);
                    out += a ? std::string(slot.typeName) + " " + a->name : std::string("null");
                } else if constexpr (std::is_same_v<S, Engine::StructSlot>) {
                    out += slot.type->name + " {\n";
                    Fields(out, *slot.type, slot.object, level + 1);
                    // The closing brace goes back to the level of the line that opened the struct.
                    out.append(static_cast<std::size_t>(level) * 2, ' ');
                    out += "}";
                } else if constexpr (std::is_same_v<S, Engine::ListSlot>) {
                    const std::size_t n = slot.size(slot.list);
                    // The length comes first, so an empty list is just "[0]". Each element then
                    // begins with a line break instead of ending with one, because Fields closes
                    // the last line.
                    out += "[" + std::to_string(n) + "]";
                    for (std::size_t i = 0; i < n; ++i) {
                        out += "\n";
                        out.append(static_cast<std::size_t>(level + 1) * 2, ' ');
                        Value(out, slot.element(slot.list, i), level + 1);
                    }
                } else if constexpr (std::is_same_v<S, Engine::OpArg*>) {
                    // The held type is spelled out because the number alone would hide it: int 1
                    // and float 1 both print as "1".
                    const Engine::OpArg& arg = *slot;
                    if (auto* s = std::get_if<std::string>(&arg))
                        out += "arg \"" + *s + "\"";
                    else if (auto* i = std::get_if<int>(&arg))
                        out += "arg int " + std::to_string(*i);
                    else if (auto* f = std::get_if<float>(&arg))
                        out += "arg float " + Number(*f);
                    else if (auto* b = std::get_if<bool>(&arg))
                        out += *b ? "arg true" : "arg false";
                    else
                        out += "arg none";
                }
            },
            static_cast<const Engine::FieldRef::variant&>(ref));
    }

    // Counts the earlier components with the same type description, compared by address. In a list
    // A, B, A the second A gets 1.
    static std::size_t IndexAmongItsType(const Engine::Component& component) {
        std::size_t index = 0;
        for (const auto& c : component.Object()->Components()) {
            if (c.get() == &component) return index;
            if (&c->Type() == &component.Type()) ++index;
        }
        return index;
    }

    // The object must be the address of an instance of the given type, since the untyped pointer
    // carries no check. Fields come in the order the type lists them.
    void Fields(std::string& out, const Engine::TypeInfo& type, void* object, int level) {
        for (const Engine::FieldInfo& field : type.fields) {
            out.append(static_cast<std::size_t>(level) * 2, ' ');
            out += field.name + " = ";
            Value(out, field.access(object), level);
            out += "\n";
        }
    }

    // At level 0 the component lines are indented by two spaces and their fields by four. Children
    // start at level 1, in the same column as the components.
    void Object(std::string& out, const Engine::SceneObject& o, int level) {
        const std::string indent(static_cast<std::size_t>(level) * 2, ' ');
        out += indent + "object " + PathOf(&o) + (o.activeSelf() ? "" : " inactive") + " layer " +
               std::to_string(o.layer) + " at (" + Number(o.localPosition.x) + ", " +
               Number(o.localPosition.y) + ", " + Number(o.localPosition.z) + ") scale (" +
               Number(o.localScale.x) + ", " + Number(o.localScale.y) + ", " +
               Number(o.localScale.z) + ") rotation " + Number(o.rotationZ) + "\n";
        for (const auto& c : o.Components()) {
            out +=
                indent + "  component " + c->Type().name + (c->enabled() ? "" : " disabled") + "\n";
            // The address comes from the component itself, because a base pointer turned into
            // void* need not be the address of the described type.
            Fields(out, c->Type(), c->ReflectedThis(), level + 2);
        }
        for (const auto& child : o.Children()) Object(out, *child, level + 1);
    }

    // Held by reference, so the pack must outlive the dumper.
    const Content::ContentPack& pack_;
    std::vector<std::string> templateFiles_;
};

}  // namespace TreeDump
