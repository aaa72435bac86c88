/*
 * Turns compiler type names into the short names used in content and keeps the list of known
 * types. Lookups walk their lists in order, so the first match wins. The registry stores only
 * pointers to types, so a registered TypeInfo must outlive its use there.
 */
#include "engine/TypeBuilder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string DemangledName(const char* mangled) {
    int status = 0;
    // The returned buffer comes from malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // Content names classes without their namespace.
    auto colon = name.rfind("::");
    // "Engine::Tween" becomes "Tween": the two colons are skipped.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (auto& op : operations)
        if (op.name == operation) return &op;
    return nullptr;
}

}  // namespace Engine

namespace Engine {
namespace {
struct RegistryData {
    std::vector<const TypeInfo*> all;
    std::vector<std::string> clashes;
};
RegistryData& Data() {
    // Built on first use, so types can register during static initialisation, whatever the order.
    static RegistryData data;
    return data;
}
}  // namespace

bool TypeRegistry::Add(const TypeInfo& type) {
    auto& data = Data();
    for (const TypeInfo* known : data.all) {
        // Adding the same object again is no clash.
        if (known == &type) return true;
        if (known->name == type.name) {
            data.clashes.push_back(type.name);
            return true;
        }
    }
    data.all.push_back(&type);
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    for (const TypeInfo* t : Data().all)
        if (t->name == name) return t;
    return nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return Data().all; }
const std::vector<std::string>& TypeRegistry::Clashes() { return Data().clashes; }

}  // namespace Engine
