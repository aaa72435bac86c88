#include "engine/TypeBuilder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string DemangledName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // Content names classes without their namespace.
    auto colon = name.rfind("::");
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
