/*
 * Turns C++ classes into tables through which fields and operations can be reached by name at run
 * time. TypeOf runs a class's Describe once on a TypeBuilder, which stores for each field and
 * operation a small function taking the object as void*. Calling a field's function makes a
 * FieldRef through MakeFieldRef, which picks the slot kind from the C++ type at compile time;
 * FieldTypeName picks the wording by a similar chain. The void* must come from a T*, because the
 * stored functions cast it straight back to T.
 */
#pragma once
// Builds a `TypeInfo` from a class's `Describe`; see Reflection.h for the picture.
// Included by Component.h; reflected classes need nothing else.

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Reflection.h"

namespace Engine {

namespace Detail {
// Depends on V so that a static_assert using it fires only when its branch is really instantiated;
// a plain false could fail for every type.
template <class V>
inline constexpr bool kAlwaysFalse = false;

template <class T>
constexpr std::string_view TypeNameOf() {
    if constexpr (NamedAsset<T>)
        return T::kTypeName;
    else
        return "component";
}
}  // namespace Detail

// Wraps the address of `v`, not a copy, so writes go to the object itself. The result is good only
// while the field stays put: resizing a list can move its elements.
template <class V>
FieldRef MakeFieldRef(V& v) {
    using Plain = std::remove_cv_t<V>;
    if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, int> ||
                  std::is_same_v<Plain, float> || std::is_same_v<Plain, std::string> ||
                  std::is_same_v<Plain, char32_t> || std::is_same_v<Plain, Vec2> ||
                  std::is_same_v<Plain, Vec3> || std::is_same_v<Plain, Color> ||
                  std::is_same_v<Plain, ObjectRef> || std::is_same_v<Plain, OpArg>) {
        return FieldRef(&v);
    } else if constexpr (NamedEnum<Plain>) {
        return FieldRef(EnumSlot{
            &v, EnumNames<Plain>(),
            [](const void* f) { return static_cast<int>(*static_cast<const Plain*>(f)); },
            [](void* f, int value) { *static_cast<Plain*>(f) = static_cast<Plain>(value); }});
    } else if constexpr (std::is_base_of_v<ComponentRefBase, Plain>) {
        using Target = std::remove_pointer_t<decltype(std::declval<Plain>().Get())>;
        std::string_view typeName = "component";
        // Runs when a field is accessed, not while it is described, so a component referring to
        // its own class finds a finished TypeInfo here.
        if constexpr (Reflected<Target>) typeName = TypeOf<Target>().name;
        return FieldRef(ComponentSlot{&v, typeName, [](const Component* c) {
                                          return dynamic_cast<const Target*>(c) != nullptr;
                                      }});
    } else if constexpr (std::is_pointer_v<Plain> &&
                         std::is_base_of_v<Asset, std::remove_pointer_t<Plain>>) {
        using Target = std::remove_pointer_t<Plain>;
        return FieldRef(
            AssetSlot{&v, Detail::TypeNameOf<Target>(),
                      [](const void* f) -> Asset* { return *static_cast<Target* const*>(f); },
                      [](void* f, Asset* a) {
                          // A null asset casts to null and clears the field. One of another class
                          // also casts to null, but is refused with false, and the field keeps its
                          // old value.
                          auto* typed = dynamic_cast<Target*>(a);
                          if (a && !typed) return false;
                          *static_cast<Target**>(f) = typed;
                          return true;
                      }});
    } else if constexpr (IsVector<Plain>::value) {
        // Its elements are packed bits reached through proxy objects, so there is no bool& for
        // MakeFieldRef to take.
        static_assert(!std::is_same_v<typename Plain::value_type, bool>,
                      "std::vector<bool> fields cannot be reflected; use std::vector<int>");
        // Elements go through MakeFieldRef again, so lists of structs or of lists work too. The
        // index must be below the size; growing adds value-initialised elements.
        return FieldRef(ListSlot{
            &v, [](const void* l) { return static_cast<const Plain*>(l)->size(); },
            [](void* l, std::size_t n) { static_cast<Plain*>(l)->resize(n); },
            [](void* l, std::size_t i) { return MakeFieldRef((*static_cast<Plain*>(l))[i]); }});
    } else if constexpr (Reflected<Plain>) {
        // The nested type's own table travels with the address, so fields inside fields can be
        // reached step by step.
        return FieldRef(StructSlot{&v, &TypeOf<Plain>()});
    } else {
        static_assert(Detail::kAlwaysFalse<V>, "this field type cannot be reflected");
    }
}

std::string DemangledName(const char* mangled);

// How a field of C++ type V reads to an author.
template <class V>
std::string FieldTypeName() {
    using P = std::remove_cv_t<V>;
    if constexpr (std::is_same_v<P, bool>)
        return "true/false";
    else if constexpr (std::is_same_v<P, int>)
        return "whole number";
    else if constexpr (std::is_same_v<P, float>)
        return "number";
    else if constexpr (std::is_same_v<P, std::string>)
        return "text";
    else if constexpr (std::is_same_v<P, char32_t>)
        return "character";
    else if constexpr (std::is_same_v<P, Vec2>)
        return "[x, y]";
    else if constexpr (std::is_same_v<P, Vec3>)
        return "[x, y, z]";
    else if constexpr (std::is_same_v<P, Color>)
        return "colour";
    else if constexpr (std::is_same_v<P, ObjectRef>)
        return "scene object";
    else if constexpr (std::is_same_v<P, OpArg>)
        return "argument";
    else if constexpr (NamedEnum<P>) {
        std::string names;
        for (auto n : EnumNames<P>()) names += (names.empty() ? "" : ", ") + std::string(n);
        return "one of " + names;
    } else if constexpr (std::is_base_of_v<ComponentRefBase, P>) {
        using Target = std::remove_pointer_t<decltype(std::declval<P>().Get())>;
        // The name straight from the type: TypeOf<Target> may be the very type being
        // described (a component that refers to one of its kind), still being built.
        if constexpr (Reflected<Target>)
            return DemangledName(typeid(Target).name()) + " component";
        else
            return "component";
    } else if constexpr (std::is_pointer_v<P>) {
        return std::string(Detail::TypeNameOf<std::remove_pointer_t<P>>());
    } else if constexpr (IsVector<P>::value) {
        return "list of " + FieldTypeName<typename P::value_type>();
    } else {
        return DemangledName(typeid(P).name());
    }
}

namespace Detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<P, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<P, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<P, bool>)
        return ArgKind::Bool;
    else
        static_assert(kAlwaysFalse<A>,
                      "bindable operations take no argument or a string, int, float or bool");
}
}  // namespace Detail

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field; `member` may belong to a base class of T.
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        // Casting to T first lets the compiler find a member of a base class at the right offset.
        info_.fields.push_back(
            {std::move(name),
             [member](void* o) { return MakeFieldRef(static_cast<T*>(o)->*member); },
             FieldTypeName<V>()});
        return *this;
    }

    // A field kept inside a member value: `access` maps the object to the field, as in
    // `[](Runner& r) -> int& { return r.state.line; }`.
    template <class F>
    TypeBuilder& FieldAt(std::string name, F access) {
        using V = std::remove_reference_t<std::invoke_result_t<F, T&>>;
        // `access` has to return a reference into the object: MakeFieldRef binds to it, and a
        // value returned by copy would not compile.
        info_.fields.push_back(
            {std::move(name),
             [access](void* o) { return MakeFieldRef(access(*static_cast<T*>(o))); },
             FieldTypeName<V>()});
        return *this;
    }

    template <class C>
    TypeBuilder& Operation(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back(
            {std::move(name), ArgKind::None,
             [method](void* o, const OpArg&) { (static_cast<T*>(o)->*method)(); }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& Operation(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using P = std::remove_cvref_t<A>;
        info_.operations.push_back(
            {std::move(name), Detail::ArgKindOf<A>(), [method](void* o, const OpArg& arg) {
                 // The value is taken only when the argument holds exactly P; otherwise the method
                 // runs with P{}, such as 0 for an int or an empty string.
                 const P* value = std::get_if<P>(&arg);
                 (static_cast<T*>(o)->*method)(value ? *value : P{});
             }});
        return *this;
    }

    // Takes over every field and operation of a reflected base class.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T> && Reflected<Base>);
        // This finishes the base's table before its entries are read. Base must not be T itself,
        // whose table is still under construction.
        const TypeInfo& base = TypeOf<Base>();
        // The entries are copied and appended. FindField returns the first match, so a field
        // described before Inherit hides a base field of the same name.
        for (const FieldInfo& f : base.fields)
            info_.fields.push_back({f.name,
                                    [access = f.access](void* o) {
                                        // Goes back to T before stepping to Base, because with
                                        // several base classes the Base part may lie at another
                                        // address.
                                        return access(static_cast<Base*>(static_cast<T*>(o)));
                                    },
                                    f.typeName});
        for (const OperationInfo& op : base.operations)
            info_.operations.push_back({op.name, op.arg, [call = op.call](void* o, const OpArg& a) {
                                            call(static_cast<Base*>(static_cast<T*>(o)), a);
                                        }});
        return *this;
    }

  private:
    TypeInfo& info_;
};

std::string DemangledName(const char* mangled);

// Every reflected type by its class name (without namespace), for the content loader.
class TypeRegistry {
  public:
    // Adds `type`; called once per class by BB_COMPONENT and BB_RECORD. Returns true.
    static bool Add(const TypeInfo& type);
    // The type of that name; none when unknown. When two classes share a name the
    // first registered wins and `Clashes()` names the others.
    static const TypeInfo* Find(std::string_view name);
    static const std::vector<const TypeInfo*>& All();
    // One entry for each refused registration, so a name shared by three classes is listed twice.
    static const std::vector<std::string>& Clashes();
};

template <Reflected T>
const TypeInfo& TypeOf() {
    // Built on the first call and shared by later ones, so slots can keep its address. Describe
    // must not ask for TypeOf of the class it describes, as that would enter this initialisation
    // again.
    static const TypeInfo info = [] {
        TypeInfo built;
        built.name = DemangledName(typeid(T).name());
        TypeBuilder<T> builder(built);
        T::Describe(builder);
        if constexpr (std::is_base_of_v<Component, T>)
            built.kind = TypeInfo::Kind::Component;
        else if constexpr (std::is_base_of_v<Asset, T>)
            built.kind = TypeInfo::Kind::DataAsset;
        // An abstract component can still be described and inherited from; it just gets no create
        // or clone.
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
            if constexpr (std::is_default_constructible_v<T>)
                built.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            if constexpr (std::is_copy_constructible_v<T>)
                built.clone = [](const Component& c) {
                    // The component passed in must be exactly a T: an object of a class derived
                    // from T would be copied as its T part only.
                    return std::unique_ptr<Component>(
                        std::make_unique<T>(static_cast<const T&>(c)));
                };
        }
        if constexpr (std::is_base_of_v<Asset, T> && std::is_default_constructible_v<T>) {
            built.createAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
            // The table's functions expect a void* made from a T*, and an Asset* need not be the
            // same address when T has several bases.
            built.assetObject = [](Asset* a) -> void* { return static_cast<T*>(a); };
        }
        return built;
    }();
    return info;
}

}  // namespace Engine
