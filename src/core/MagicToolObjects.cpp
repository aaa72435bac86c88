// MagicTool: operations on scene objects (activity by name or index, lookups by path).

#include "core/MagicTool.h"

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace Utility {

void MagicTool::StrToGameObjectDictionary(std::map<std::string, Engine::ObjectRef>& dic,
                                          const std::vector<Engine::ObjectRef>& gameObjects) {
    for (const Engine::ObjectRef& object : gameObjects) {
        if (!object) continue;
        // Field 0 is the name up to the first '_', so "Door_1" is filed under "Door". Tabs and
        // line breaks are removed from the key as well.
        std::string key = CleanAndChooseLinePart(object->name, 0, U'_');
        // try_emplace leaves an existing entry as it was, so the first object keeps the key:
        // "Door_1" followed by "Door_2" throws. The key is passed as an lvalue and copied, so it
        // is still whole for the error.
        if (!dic.try_emplace(key, object).second) throw DuplicateKeyError(std::move(key));
    }
}

// One pass switches each object on or off by comparing its full name. Several objects of the same
// name all become active, and a name that matches nothing leaves all of them inactive.
void MagicTool::OnlySetActive(std::string_view partName,
                              const std::vector<Engine::ObjectRef>& allGameObjects) {
    for (const Engine::ObjectRef& object : allGameObjects)
        if (object) object->SetActive(object->name == partName);
}

// Behaves exactly as OnlySetActive, to which it forwards; a change there applies to both names.
void MagicTool::OnlySetActiveByName(std::string_view partName,
                                    const std::vector<Engine::ObjectRef>& allGameObjects) {
    OnlySetActive(partName, allGameObjects);
}

void MagicTool::OnlySetActiveByIndex(int partIndex,
                                     const std::vector<Engine::ObjectRef>& allGameObjects) {
    // Entries that are none are skipped but still count, so the indexes of the objects after them
    // do not shift.
    for (std::size_t i = 0; i < allGameObjects.size(); ++i)
        if (allGameObjects[i])
            allGameObjects[i]->SetActive(partIndex >= 0 &&
                                         static_cast<std::size_t>(partIndex) == i);
}

// Mind the parameter order, the end before the start: toIndex 4 and fromIndex 2 set the objects at
// 2, 3 and 4. A range whose end lies before its start touches nothing.
void MagicTool::SetActiveToIndex(const std::vector<Engine::ObjectRef>& objectList, int toIndex,
                                 int fromIndex, bool active) {
    for (std::size_t i = 0; i < objectList.size(); ++i) {
        // The index is made signed for the comparison. Compared as unsigned, a fromIndex of -1
        // would turn into a huge number and match nothing; as it is, it means from the beginning.
        // An end past the list is harmless.
        auto index = static_cast<long long>(i);
        if (index >= fromIndex && index <= toIndex && objectList[i])
            objectList[i]->SetActive(active);
    }
}

// Shared by the two SetActiveIf templates, which turn their enumeration values into names first.
// The hiding pass must finish before anything is activated, or hiding a later entry could undo an
// activation.
void MagicTool::ActivateFirstNamed(const std::vector<Engine::ObjectRef>& objects,
                                   const std::vector<std::string>& names, std::string_view prefix,
                                   std::string_view postfix, bool logEachHidden) {
    for (const Engine::ObjectRef& object : objects) {
        if (!object) continue;
        object->SetActive(false);
        if (logEachHidden) Engine::Log::Write("false");
    }
    for (const std::string& name : names) {
        std::string wanted = std::string(prefix) + name + std::string(postfix);
        Engine::SceneObject* found = nullptr;
        for (const Engine::ObjectRef& object : objects)
            if (object && object->name == wanted) {
                // The search ends at the first match, so later objects with the same name stay
                // hidden from the first pass.
                found = object.Get();
                break;
            }
        // The error comes in the middle of the work: objects found for earlier names are already
        // active, and the rest stay hidden.
        if (!found) throw MissingObjectError(std::move(wanted));
        found->SetActive(true);
    }
}

// The paths keep the order of the names, and CollectAtPaths keeps the order of the paths, so entry
// i of the final list belongs to the i-th name of the enumeration.
std::vector<std::string> MagicTool::EnumPaths(std::span<const std::string_view> names,
                                              std::string_view preFix, std::string_view postFix) {
    std::vector<std::string> paths;
    for (std::string_view name : names)
        paths.push_back(std::string(preFix) + std::string(name) + std::string(postFix));
    return paths;
}

std::vector<std::string> MagicTool::EnumPathsLong(std::span<const std::string_view> names,
                                                  int splitIndex, std::string_view preFix,
                                                  std::string_view postFix) {
    std::vector<std::string> paths;
    for (std::string_view name : names) {
        // The group prefix is counted in characters: a Chinese name is never cut in half.
        if (splitIndex < 0 || static_cast<std::size_t>(splitIndex) > Engine::Utf8::Length(name))
            throw ArgumentOutOfRangeError("splitIndex", std::to_string(splitIndex),
                                          "\"" + std::string(name) + "\" has fewer characters");
        // With splitIndex 1, preFix "Group" and postFix "s", the name "A12" gives "GroupAs/A12":
        // an object for the group, then the full name below it. A splitIndex of 0 leaves the group
        // part as preFix + postFix.
        paths.push_back(std::string(preFix) + Engine::Utf8::Substr(name, 0, splitIndex) +
                        std::string(postFix) + "/" + std::string(name));
    }
    return paths;
}

std::vector<Engine::ObjectRef> MagicTool::CollectAtPaths(const Engine::SceneObject* parentGo,
                                                         const std::vector<std::string>& paths,
                                                         bool logEachPath) {
    if (!parentGo) throw MissingObjectError("parentGo");
    std::vector<Engine::ObjectRef> found;
    for (const std::string& path : paths) {
        // Logging comes before the lookup, so when a path matches nothing it is the last one
        // logged.
        if (logEachPath) Engine::Log::Write(path);
        Engine::SceneObject* object = parentGo->Find(path);
        // The first path that fails ends the call, and the objects found so far are dropped with
        // the local list; the caller gets a complete list or an exception.
        if (!object) throw MissingObjectError(parentGo->name + "/" + path);
        found.emplace_back(object);
    }
    return found;
}

std::vector<Engine::ObjectRef> MagicTool::CollectAllChildrenTransform(
    const Engine::SceneObject* parentGo, std::string_view path) {
    if (!parentGo) throw MissingObjectError("parentGo");
    Engine::SceneObject* at = parentGo->Find(path);
    if (!at) throw MissingObjectError(parentGo->name + "/" + std::string(path));
    std::vector<Engine::ObjectRef> children;
    // Only one level is taken, whether a child is active or not; an object without children gives
    // an empty list, not an error.
    for (const auto& child : at->Children()) children.emplace_back(child.get());
    return children;
}

}  // namespace Utility
