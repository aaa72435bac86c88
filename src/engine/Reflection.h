#pragma once
// Field and operation reflection.
//
// Every reflected class lists its fields and bindable operations in one static
// function next to itself:
//
//     class Bear : public Engine::Component {
//         BB_COMPONENT(Bear)
//     public:
//         int hugs = 0;
//         void Hug();
//     };
//     void Bear::Describe(Engine::TypeBuilder<Bear>& b) {
//         b.Field("hugs", &Bear::hugs);
//         b.Operation("Hug", &Bear::Hug);
//     }
//
// Forgetting `Describe` fails to link; a class that does not declare BB_COMPONENT
// is refused by `SceneObject::AddComponent` at compile time.
// The content loader, template copies and `MagicTool.StringToVariableValue`
// all reach fields through `FieldRef`, a typed pointer to one field of one object.
//
// Sections: enumeration names - field references - type descriptions - builder.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"

namespace Engine {

class Component;
class SceneObject;
class ObjectRef;
class ComponentRefBase;

// ---- Enumeration names ------------------------------------------------------

// Value names of an enumeration, index = numeric value.
template <class E>
struct EnumTraits;  // specialise through BB_ENUM_NAMES

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::names; };

template <NamedEnum E>
constexpr std::span<const std::string_view> EnumNames() {
    return EnumTraits<E>::names;
}

// The name of `value`, or its number as text when it has no name.
template <NamedEnum E>
std::string EnumName(E value) {
    auto names = EnumNames<E>();
    auto i = static_cast<std::size_t>(value);
    return i < names.size() ? std::string(names[i]) : std::to_string(static_cast<int>(value));
}

// The value whose name equals `name` exactly; false when there is none.
template <NamedEnum E>
bool EnumParse(std::string_view name, E& out) {
    auto names = EnumNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

#define BB_ENUM_NAMES(Type, ...)                                                     \
    template <>                                                                      \
    struct Engine::EnumTraits<Type> {                                                \
        static constexpr std::string_view list[] = {__VA_ARGS__};                    \
        static constexpr std::span<const std::string_view> names{list};              \
    }

// The argument a bound operation takes; content fixes it when binding.
enum class ArgKind { None, String, Int, Float, Bool };
using OpArg = std::variant<std::monostate, std::string, int, float, bool>;

// ---- Field references ----------------------------------------------------------

struct TypeInfo;
struct FieldRef;

struct EnumSlot {
    void* field;
    std::span<const std::string_view> names;
    int (*get)(const void* field);
    void (*set)(void* field, int value);
};

// A `Ref<T>` field; `accepts` tells whether a component may be stored in it.
struct ComponentSlot {
    ComponentRefBase* ref;
    std::string_view typeName;
    bool (*accepts)(const Component* c);
};

// A pointer to an asset of some type derived from `Asset`.
struct AssetSlot {
    void* field;
    std::string_view typeName;
    Asset* (*get)(const void* field);
    bool (*set)(void* field, Asset* asset);  // false when the asset is of another type
};

// A nested record with fields of its own.
struct StructSlot {
    void* object;
    const TypeInfo* type;
};

// A `std::vector` of any reflected field type.
struct ListSlot {
    void* list;
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t n);
    FieldRef (*element)(void* list, std::size_t i);
};

struct FieldRef
    : std::variant<bool*, int*, float*, std::string*, char32_t*, Vec2*, Vec3*, Color*, EnumSlot,
                   ObjectRef*, ComponentSlot, AssetSlot, StructSlot, ListSlot, OpArg*> {
    using variant::variant;
};

// ---- Type descriptions ------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<FieldRef(void* object)> access;
    std::string typeName;  // what an author writes, for documentation: "list of Sprite"
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* object, const OpArg& arg)> call;
};

struct TypeInfo {
    enum class Kind { Record, DataAsset, Component };
    std::string name;
    Kind kind = Kind::Record;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Components only: a new default instance, and a copy for template instances.
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // Data assets only: a new default instance, and the asset as its reflected type.
    std::function<std::unique_ptr<Asset>()> createAsset;
    void* (*assetObject)(Asset* asset) = nullptr;

    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
};

template <class T>
concept Reflected = requires { typename T::ReflectedSelf; } &&
                    std::is_same_v<typename T::ReflectedSelf, T>;

template <Reflected T>
const TypeInfo& TypeOf();

// ---- Mapping C++ field types to references -------------------------------------

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class V>
FieldRef MakeFieldRef(V& v);

// Asset types name themselves for error messages: `static constexpr std::string_view
// kTypeName = "Sprite";`.
template <class T>
concept NamedAsset = std::is_base_of_v<Asset, T> && requires { T::kTypeName; };

}  // namespace Engine
