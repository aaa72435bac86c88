/*
 * Turns a reflected record into JSON text and back without knowing any record type itself. Writing
 * starts in Write and recurses between WriteObject and WriteValue, which append to one string as
 * they go. Reading starts in ReadInto, which checks the text, parses it into a tree and then
 * recurses between ReadObject and ReadValue to fill the record. The readers return nullopt on
 * success and a reason otherwise; the first reason ends the walk and travels up unchanged. The
 * functions share no state beyond their arguments.
 */
#include "save/SaveJson.h"

#include <cstdint>
#include <limits>
#include <unordered_set>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Utf8.h"

// Sections: writing - reading.

namespace Utility {

namespace {

using Engine::FieldRef;
using Json = nlohmann::json;

// ---- writing --------------------------------------------------------------------

void Indent(std::string& out, int level) {
    // `level` must not be negative: the cast would turn it into an enormous count.
    out.append(static_cast<std::size_t>(level) * 4, ' ');
}

void WriteString(std::string& out, std::string_view raw) {
    // A malformed byte would make the whole file unreadable; U+FFFD keeps the rest.
    std::string repaired;
    if (!Engine::Utf8::IsValid(raw)) {
        // `repaired` is declared outside this block because `raw` points into it until the
        // function ends.
        repaired = Engine::Utf8::Encode(Engine::Utf8::Decode(raw));
        raw = repaired;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Runs of bytes that need no escape go in whole: a save writes hundreds of strings.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Where char is signed, the bytes of a multi-byte character would be negative and fall
        // below 0x20; as unsigned they pass through unescaped.
        const auto u = static_cast<unsigned char>(raw[i]);
        if (u >= 0x20 && raw[i] != '"' && raw[i] != '\\') continue;
        // `plain` is the start of the run not yet copied. For a"b the quote at i = 1 flushes "a"
        // and sets `plain` to 2, and the append after the loop adds "b". Two escapes in a row
        // flush an empty run.
        out.append(raw, plain, i - plain);
        plain = i + 1;
        switch (raw[i]) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 0xf];
        }
    }
    // When the last byte was escaped, `plain` equals the size, a position append accepts and
    // copies nothing from.
    out.append(raw, plain, std::string_view::npos);
    out += '"';
}

void WriteObject(std::string& out, const Engine::TypeInfo& type, void* object, JsonForm form,
                 int level);

// The caller has already placed the cursor, so `level` is that of the line the value starts on and
// serves only for lines opened below it. `where` names the field for the log; list elements carry
// the name of their list.
void WriteValue(std::string& out, const FieldRef& ref, JsonForm form, int level,
                const std::string& where) {
    const bool indented = form == JsonForm::Indented;
    std::visit(
        [&](auto&& slot) {
            using S = std::decay_t<decltype(slot)>;
            if constexpr (std::is_same_v<S, bool*>) {
                out += *slot ? "true" : "false";
            } else if constexpr (std::is_same_v<S, int*>) {
                out += std::to_string(*slot);
            } else if constexpr (std::is_same_v<S, std::string*>) {
                WriteString(out, *slot);
            } else if constexpr (std::is_same_v<S, Engine::EnumSlot>) {
                // The file holds the number, not the name, so renumbering an enumeration changes
                // what existing saves mean.
                out += std::to_string(slot.get(slot.field));
            } else if constexpr (std::is_same_v<S, Engine::StructSlot>) {
                WriteObject(out, *slot.type, slot.object, form, level);
            } else if constexpr (std::is_same_v<S, Engine::ListSlot>) {
                std::size_t n = slot.size(slot.list);
                // Without this case the indented form would break the line between the two
                // brackets.
                if (n == 0) {
                    out += "[]";
                    return;
                }
                out += '[';
                // In an indented list at level 1, elements start after 8 spaces and the closing
                // bracket after 4.
                for (std::size_t i = 0; i < n; ++i) {
                    if (i > 0) out += ',';
                    if (indented) {
                        out += '\n';
                        Indent(out, level + 1);
                    }
                    WriteValue(out, slot.element(slot.list, i), form, level + 1, where);
                }
                if (indented) {
                    out += '\n';
                    Indent(out, level);
                }
                out += ']';
            } else {
                // Saved records hold only the kinds above; a reference or a vector
                // has no meaning in a save file.
                Engine::Log::Write("SaveJson: the field " + where +
                                   " is of a kind save files do not hold; written as null");
                // Some value must follow the colon or comma already written, or the whole text
                // would stop being JSON.
                out += "null";
            }
        },
        static_cast<const FieldRef::variant&>(ref));
}

void WriteObject(std::string& out, const Engine::TypeInfo& type, void* object, JsonForm form,
                 int level) {
    const bool indented = form == JsonForm::Indented;
    if (type.fields.empty()) {
        out += "{}";
        return;
    }
    out += '{';
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        const Engine::FieldInfo& field = type.fields[i];
        // The comma goes before each member but the first, so none trails at the end, which JSON
        // forbids.
        if (i > 0) out += ',';
        if (indented) {
            out += '\n';
            Indent(out, level + 1);
        }
        WriteString(out, field.name);
        out += indented ? ": " : ":";
        WriteValue(out, field.access(object), form, level + 1, type.name + "." + field.name);
    }
    if (indented) {
        out += '\n';
        Indent(out, level);
    }
    out += '}';
}

// ---- reading --------------------------------------------------------------------

// The deepest nesting of `text`, stopping as soon as it passes `limit`. Checked before
// parsing, so a hostile file never costs more than one pass over its bytes.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a string are text, not nesting: {"a":"[[["} has depth 1. The escape flag
        // keeps \" from ending the string, while in \\" the second backslash is used up and the
        // quote does end it.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            // Balance is not judged here; a stray closer can take `depth` below zero, and the
            // parser refuses such a text afterwards.
            --depth;
        }
    }
    return false;
}

std::optional<std::string> ReadObject(const Json& json, const Engine::TypeInfo& type, void* object,
                                      const std::string& path);

// The reason comes back without the field's name; ReadValue puts the path in front.
std::optional<std::string> ReadInt(const Json& json, std::int64_t& out) {
    // The parser holds 1.0 and 1e3 as floating point, and integers too large for 64 bits as well,
    // so all of these are refused here.
    if (!json.is_number_integer()) return std::string("is not a whole number");
    // Non-negative numbers are parsed as unsigned and must be compared as such: read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check. 2147483647 is accepted,
    // 2147483648 refused.
    if (json.is_number_unsigned()) {
        auto u = json.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return "is " + std::to_string(u) + ", outside 32 bits";
        out = static_cast<std::int64_t>(u);
        return std::nullopt;
    }
    auto v = json.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return "is " + std::to_string(v) + ", outside 32 bits";
    out = v;
    return std::nullopt;
}

std::optional<std::string> ReadValue(const Json& json, const FieldRef& ref,
                                     const std::string& path) {
    // Builds reasons such as "a[2].b is not a whole number".
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        return (path.empty() ? std::string("the value") : path) + " " + why;
    };
    return std::visit(
        [&](auto&& slot) -> std::optional<std::string> {
            using S = std::decay_t<decltype(slot)>;
            if constexpr (std::is_same_v<S, bool*>) {
                if (!json.is_boolean()) return fail("is not true or false");
                *slot = json.get<bool>();
                return std::nullopt;
            } else if constexpr (std::is_same_v<S, int*>) {
                std::int64_t v = 0;
                if (auto why = ReadInt(json, v)) return fail(*why);
                *slot = static_cast<int>(v);
                return std::nullopt;
            } else if constexpr (std::is_same_v<S, std::string*>) {
                if (!json.is_string()) return fail("is not a text");
                *slot = json.get<std::string>();
                return std::nullopt;
            } else if constexpr (std::is_same_v<S, Engine::EnumSlot>) {
                std::int64_t v = 0;
                if (auto why = ReadInt(json, v)) return fail(*why);
                // With three names 0 to 2 pass and 3 is refused. The negative test comes first, so
                // the cast sees only values it keeps.
                if (v < 0 || static_cast<std::size_t>(v) >= slot.names.size())
                    return fail("is " + std::to_string(v) + ", not one of 0 to " +
                                std::to_string(slot.names.size() - 1));
                slot.set(slot.field, static_cast<int>(v));
                return std::nullopt;
            } else if constexpr (std::is_same_v<S, Engine::StructSlot>) {
                return ReadObject(json, *slot.type, slot.object, path);
            } else if constexpr (std::is_same_v<S, Engine::ListSlot>) {
                if (!json.is_array()) return fail("is not a list");
                // The list takes the file's length before any element is reached, so each index
                // below is in range.
                slot.resize(slot.list, json.size());
                for (std::size_t i = 0; i < json.size(); ++i)
                    if (auto why = ReadValue(json[i], slot.element(slot.list, i),
                                             path + "[" + std::to_string(i) + "]"))
                        return why;
                return std::nullopt;
            } else {
                return fail("is of a kind save files do not hold");
            }
        },
        static_cast<const FieldRef::variant&>(ref));
}

// Walks the type's fields rather than the file's members, which is why unknown members go
// unnoticed. Fields before a failing one are already changed when the reason is returned.
std::optional<std::string> ReadObject(const Json& json, const Engine::TypeInfo& type, void* object,
                                      const std::string& path) {
    if (!json.is_object())
        return (path.empty() ? std::string("the file") : path) + " is not an object";
    for (const Engine::FieldInfo& field : type.fields) {
        // A member present as null is not a missing one: it goes to ReadValue, where it fits no
        // field kind and is refused.
        auto member = json.find(field.name);
        if (member == json.end()) continue;  // keeps the construction default
        std::string where = path.empty() ? field.name : path + "." + field.name;
        if (auto why = ReadValue(*member, field.access(object), where)) return why;
    }
    return std::nullopt;
}

}  // namespace

// `record` must really be an object of `type`; the void pointer leaves nothing to check that with.
// The template overload pairs the two by itself.
std::string SaveJson::Write(const Engine::TypeInfo& type, const void* record, JsonForm form) {
    std::string out;
    // The reflection hands out writable references; writing only reads through them.
    WriteObject(out, type, const_cast<void*>(record), form, 0);
    return out;
}

// The order matters: depth, syntax and repeated names are judged on the text alone, so a refusal
// for any of them leaves `record` untouched. Only ReadObject, last, writes to it.
std::optional<std::string> SaveJson::ReadInto(std::string_view text, const Engine::TypeInfo& type,
                                              void* record) {
    // 32 levels pass, 33 do not; objects and arrays count alike.
    if (NestsDeeperThan(text, kMaxDepth))
        return "nests deeper than " + std::to_string(kMaxDepth) + " levels";
    // A member named twice would leave one of the two unread, and which one is the
    // reader's choice: such a file is refused.
    std::vector<std::unordered_set<std::string>> names;  // the members of each open object
    std::optional<std::string> twice;
    Json::parser_callback_t spot = [&](int, Json::parse_event_t event, Json& parsed) {
        // One set per open object, the innermost last, so a name may recur at another level:
        // {"a":{"a":1}} is accepted, {"a":1,"a":2} is not. This has to happen during the parse,
        // since the finished tree keeps one value per name.
        if (event == Json::parse_event_t::object_start) names.emplace_back();
        if (event == Json::parse_event_t::object_end && !names.empty()) names.pop_back();
        if (event == Json::parse_event_t::key && !names.empty() && parsed.is_string()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // insert reports false for a name already there; the first repeated name is the one
            // reported.
            if (!names.back().insert(key).second && !twice) twice = key;
        }
        // Returning false would drop the element from the tree.
        return true;
    };
    // With exceptions off, malformed text, empty text or anything but whitespace after the value
    // gives a discarded result instead of a throw.
    Json json = Json::parse(text, spot, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::string("is not JSON");
    if (twice) return "names the member \"" + *twice + "\" twice";
    // The empty path marks the top level, where a wrong type is reported as "the file is not an
    // object".
    return ReadObject(json, type, record, "");
}

}  // namespace Utility
