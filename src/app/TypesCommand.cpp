/*
 * Writes a Markdown reference of the registered types. PrintTypes puts out the heading and then
 * calls PrintSection once for each of three kinds; each call picks its own types out of
 * `TypeRegistry::All()`, so the text follows what is registered when it runs.
 */
#include "app/TypesCommand.h"

#include <algorithm>
#include <ostream>

#include "engine/TypeBuilder.h"

namespace App {

namespace {
// The word shown in an operation's brackets. None gives an empty one, so such an operation prints
// as `Name()`.
const char* ArgName(Engine::ArgKind kind) {
    switch (kind) {
        case Engine::ArgKind::None:
            return "";
        case Engine::ArgKind::String:
            return "text";
        case Engine::ArgKind::Int:
            return "whole number";
        case Engine::ArgKind::Float:
            return "number";
        case Engine::ArgKind::Bool:
            return "true/false";
    }
    return "";
}

void PrintSection(std::ostream& out, const char* title, const char* intro,
                  Engine::TypeInfo::Kind kind) {
    std::vector<const Engine::TypeInfo*> types;
    for (const Engine::TypeInfo* t : Engine::TypeRegistry::All())
        if (t->kind == kind) types.push_back(t);
    // Sorts a list of pointers made for this section, so the registry keeps its own order and the
    // output does not hang on it.
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    out << "## " << title << "\n\n" << intro << "\n\n";
    for (const Engine::TypeInfo* t : types) {
        out << "### " << t->name << "\n\n";
        // A component without `create` cannot be made by itself, yet it is still listed with its
        // fields.
        if (kind == Engine::TypeInfo::Kind::Component && !t->create)
            out << "A base of other components; not authored itself.\n\n";
        if (t->fields.empty()) {
            out << "No fields.\n\n";
        } else {
            out << "| Field | Value |\n|---|---|\n";
            for (const auto& f : t->fields)
                out << "| `" << f.name << "` | " << f.typeName << " |\n";
            out << "\n";
        }
        if (!t->operations.empty()) {
            out << "Operations to bind:";
            for (const auto& op : t->operations) {
                out << " `" << op.name << "(" << ArgName(op.arg) << ")`";
                // Finds the last operation by its address, which works only because `op` is a
                // reference into the list; with a copy, the last one would get a comma too.
                if (&op != &t->operations.back()) out << ",";
            }
            out << "\n\n";
        }
    }
}
}  // namespace

void PrintTypes(std::ostream& out) {
    out << "# Records and components\n\n"
           "Every type a content pack can use, with its fields in order. Written by\n"
           "`brave-bear types`; run it again after changing a class.\n\n";
    PrintSection(out, "Data records", "Given in `records/` by `type` and `name` (docs/content.md).",
                 Engine::TypeInfo::Kind::DataAsset);
    PrintSection(out, "Nested records", "Written as JSON objects inside a field.",
                 Engine::TypeInfo::Kind::Record);
    PrintSection(out, "Components", "Given in a scene object's `components` by `type`.",
                 Engine::TypeInfo::Kind::Component);
}

}  // namespace App
