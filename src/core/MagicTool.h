#pragma once
// MagicTool: the stateless utility toolkit every subsystem may call.
//
// Misuse is reported by throwing (never by logging): the game code that calls an
// operation either catches the error or lets it surface as a log line. Every
// operation that can throw says which error in its contract line.
//
// Sections:
//   1. Errors
//   2. Strings and numbers     (MagicTool.cpp)
//   3. Lists                   (MagicTool.cpp)
//   4. Enumeration names       (templates below)
//   5. Scene objects           (MagicToolObjects.cpp, templates below)
//   6. Reflected fields        (MagicToolVariables.cpp)
//   7. Pictures, text and colour marks (MagicToolDrawing.cpp): the hand-drawn digits,
//      CalculateTextHeight, ScreenShot, RepeatForRich
//
// Lists of scene objects are `std::vector<Engine::ObjectRef>`, the type component fields
// hold; an entry that reads as none (its object was destroyed) is passed over.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Utility {

// ---- 1. Errors ------------------------------------------------------------------

// An argument the operation cannot work with; what() is the message alone.
class ArgumentError : public std::invalid_argument {
  public:
    explicit ArgumentError(const std::string& message, std::string paramName = {});
    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

// An argument outside the values the operation accepts, with the value it was given.
class ArgumentOutOfRangeError : public ArgumentError {
  public:
    ArgumentOutOfRangeError(std::string paramName, std::string actualValue,
                            const std::string& message);
    const std::string& ActualValue() const { return actualValue_; }

  private:
    std::string actualValue_;
};

// A key added to a map that already holds it.
class DuplicateKeyError : public ArgumentError {
  public:
    explicit DuplicateKeyError(std::string key);
    const std::string& Key() const { return key_; }

  private:
    std::string key_;
};

// A name or path that matches no scene object (or an object argument that is none).
class MissingObjectError : public std::runtime_error {
  public:
    explicit MissingObjectError(std::string name);
    const std::string& Name() const { return name_; }

  private:
    std::string name_;
};

// A text that is not a decimal 32-bit integer.
class FormatError : public std::runtime_error {
  public:
    FormatError(std::string text, const std::string& reason);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// A name that is no value of the enumeration asked for.
class EnumParseError : public ArgumentError {
  public:
    EnumParseError(std::string name, std::string_view enumName);
    const std::string& Name() const { return name_; }

  private:
    std::string name_;
};

// ---- The toolkit ------------------------------------------------------------------

class MagicTool {
  public:
    MagicTool() = delete;

    // How CompareLists compares; the numbers are fixed (content stores them).
    enum class ListType { Order = 0, NoOrder = 1, AContainB = 2 };

    // A field read by name: `field` points into the object (valid while it lives),
    // `text` is the value as the debug log would show it.
    struct VariableValue {
        Engine::FieldRef field;
        std::string text;
    };

    // ---- 2. Strings and numbers

    // Field `partIndex` of `wholeLine` cut at `splitChar` (adjacent separators give an
    // empty field), with every '\r', '\n' and '\t' removed. Throws ArgumentOutOfRangeError
    // ("partIndex") when the line has no such field.
    static std::string CleanAndChooseLinePart(std::string_view wholeLine, int partIndex,
                                              char32_t splitChar);
    // A decimal 32-bit integer: optional '+' or '-', then digits only, nothing else;
    // none on any other text or on overflow.
    static std::optional<std::int32_t> TryParseInt32(std::string_view text);
    // As TryParseInt32; throws FormatError instead of returning none.
    static std::int32_t ParseInt32(std::string_view text);
    // Logs the text, drops one leading '0', and again until the first character is no
    // '0'; then parses the rest ("007" logs "007", "07", "7" and gives 7). Nothing left
    // (empty or all zeros) gives 0. Throws FormatError.
    static std::int32_t IntWith0(std::string_view ori);
    // The decimal text of `num`, padded with '0' to at least `digitNum` characters; the
    // zeros go after a minus sign (-5, 3 gives "-05").
    static std::string Add0ToInt(std::int32_t num, int digitNum);
    // Local date and time from Engine::LocalTime as "yyyy/MM/dd HH:mm:ss".
    static std::string ShowCurrentTime();
    // The two texts parsed as decimal 32-bit integers and added, wrapping on overflow.
    // Throws FormatError.
    static std::string NotNumAdd(std::string_view one, std::string_view two);
    // A uniform random integer in [min, max] from Engine::Random (max < min gives min).
    static int Roll(int min, int max);

    // ---- 3. Lists

    // Order: same length, equal element by element. NoOrder: same length, then both lists
    // are sorted in place (they stay sorted) and compared as Order. AContainB: every
    // element of listB occurs in listA. Throws ArgumentOutOfRangeError ("theListType",
    // "种类设置错误") for any other type, before anything is compared.
    static bool CompareLists(std::vector<std::string>& listA, std::vector<std::string>& listB,
                             ListType theListType);

    // ---- 4. Enumeration names (T is any enumeration with BB_ENUM_NAMES)

    // The value of T named exactly `theEnumName`. Throws EnumParseError.
    template <Engine::NamedEnum T>
    static T StringToEnum(std::string_view theEnumName);

    // ---- 5. Scene objects

    // Adds (key before the first '_' of the object's name, object) for each object in
    // order. Throws DuplicateKeyError on a key already in `dic`; pairs added before stay.
    static void StrToGameObjectDictionary(std::map<std::string, Engine::ObjectRef>& dic,
                                          const std::vector<Engine::ObjectRef>& gameObjects);
    // Activates every object named exactly `partName` and deactivates all others.
    static void OnlySetActive(std::string_view partName,
                              const std::vector<Engine::ObjectRef>& allGameObjects);
    static void OnlySetActiveByName(std::string_view partName,
                                    const std::vector<Engine::ObjectRef>& allGameObjects);
    // Activates the object at `partIndex`, deactivates all others (all when out of range).
    static void OnlySetActiveByIndex(int partIndex,
                                     const std::vector<Engine::ObjectRef>& allGameObjects);
    // Sets `active` on the objects at fromIndex..toIndex (both included); others untouched.
    static void SetActiveToIndex(const std::vector<Engine::ObjectRef>& objectList, int toIndex,
                                 int fromIndex, bool active);
    // Deactivates all, then activates for each name n of T the first object named
    // prefix + n + postfix. Throws MissingObjectError when a name has no object.
    template <Engine::NamedEnum T>
    static void SetActiveIfEnumContains(const std::vector<Engine::ObjectRef>& allGameObjects,
                                        std::string_view prefix, std::string_view postfix);
    // Deactivates all (logging "false" for each), then activates for each element of
    // `enumList` the first object named prefix + its name + postfix. Throws MissingObjectError.
    template <Engine::NamedEnum T>
    static void SetActiveIfListEnumContains(const std::vector<T>& enumList,
                                            const std::vector<Engine::ObjectRef>& allGameObjects,
                                            std::string_view prefix, std::string_view postfix);
    // For each name n of T, the descendant of `parentGo` at preFix + n + postFix.
    // Throws MissingObjectError for a path that matches nothing, or a none parent.
    template <Engine::NamedEnum T>
    static std::vector<Engine::ObjectRef> CollectGameObjectByEnumName(
        const Engine::SceneObject* parentGo, std::string_view preFix, std::string_view postFix);
    // For each name n of T, logs and follows preFix + (first `splitIndex` characters of n)
    // + postFix + "/" + n. Throws MissingObjectError, and ArgumentOutOfRangeError
    // ("splitIndex") when a name is shorter than splitIndex or splitIndex is negative.
    template <Engine::NamedEnum T>
    static std::vector<Engine::ObjectRef> CollectGameObjectByEnumNameLong(
        const Engine::SceneObject* parentGo, int splitIndex, std::string_view preFix,
        std::string_view postFix);
    // The direct children, in order, of the descendant of `parentGo` at `path`.
    // Throws MissingObjectError.
    static std::vector<Engine::ObjectRef> CollectAllChildrenTransform(
        const Engine::SceneObject* parentGo, std::string_view path);

    // ---- 6. Reflected fields

    // Logs the object ("name (Type)") and then the variable name, and reads the field
    // of that name. Throws ArgumentError ("theVariableName") for an unknown field.
    static VariableValue StringToVariableValue(Engine::Component& theObject,
                                               std::string_view theVariableName);
    // The same for a plain reflected record (logged by its type name).
    template <Engine::Reflected R>
    requires(!std::is_base_of_v<Engine::Component, R>) static VariableValue
        StringToVariableValue(R& theObject, std::string_view theVariableName);

    // ---- 7. Pictures, text and colour marks
    // Hand-drawn digits: a list of exactly ten sprites, the one at index k showing k.

    // Shows `number` (capped at 999.99) as hundreds, tens, units, tenths and hundredths
    // on the five images; tens and hundreds are hidden while they and the digits above
    // them are 0. Images may be none (skipped); `handNumbers` must hold ten sprites.
    static void ShowTimeInHandDrawIn999(const std::vector<Engine::Sprite*>& handNumbers, float number,
                                        Engine::Image* digit_10, Engine::Image* digit_1,
                                        Engine::Image* digit1, Engine::Image* digit10,
                                        Engine::Image* digit100);
    // Shows the units of `number` (capped at 9) on `digit1`.
    static void ShowTimeInHandDrawIn9(const std::vector<Engine::Sprite*>& handNumbers, float number,
                                      Engine::Image* digit1);
    // Clears `resultDigit`, then fills it with the digit sprites of `numDigits` from the
    // units upward (250 gives 0, 5, 2). Throws ArgumentError "手绘数字数量错误" when
    // `spriteDigits` does not hold exactly ten sprites.
    static void HandMakeINumbers(const std::vector<Engine::Sprite*>& spriteDigits, int numDigits,
                                 std::vector<Engine::Sprite*>& resultDigit);
    // The height of one line of the widget's text, line spacing included.
    static float CalculateTextHeight(const Engine::Text& textBox);
    // Writes the last drawn frame as a PNG under the data folder's "screenshots" folder,
    // named after the local time; logs where, or why not.
    static void ScreenShot();
    // Every character inside a run opened by pair[0] and closed by pair[1] gets its own
    // pair: with "[]", "a[bc]d" gives "a[][b][c][]d". Throws ArgumentError ("pair") unless
    // `pair` holds exactly two characters.
    static std::string RepeatForRich(std::string_view ori, std::string_view pair);

  private:
    static void ActivateFirstNamed(const std::vector<Engine::ObjectRef>& objects,
                                   const std::vector<std::string>& names, std::string_view prefix,
                                   std::string_view postfix, bool logEachHidden);
    static std::vector<Engine::ObjectRef> CollectAtPaths(const Engine::SceneObject* parentGo,
                                                         const std::vector<std::string>& paths,
                                                         bool logEachPath);
    static std::vector<std::string> EnumPaths(std::span<const std::string_view> names,
                                              std::string_view preFix, std::string_view postFix);
    static std::vector<std::string> EnumPathsLong(std::span<const std::string_view> names,
                                                  int splitIndex, std::string_view preFix,
                                                  std::string_view postFix);
    static VariableValue ReadVariable(const Engine::TypeInfo& type, void* object,
                                      const std::string& objectText,
                                      std::string_view theVariableName);
};

// ---- Template definitions ----------------------------------------------------------

template <Engine::NamedEnum T>
T MagicTool::StringToEnum(std::string_view theEnumName) {
    T value{};
    if (!Engine::EnumParse(theEnumName, value))
        throw EnumParseError(std::string(theEnumName), Engine::DemangledName(typeid(T).name()));
    return value;
}

template <Engine::NamedEnum T>
void MagicTool::SetActiveIfEnumContains(const std::vector<Engine::ObjectRef>& allGameObjects,
                                        std::string_view prefix, std::string_view postfix) {
    std::vector<std::string> names;
    for (std::string_view n : Engine::EnumNames<T>()) names.emplace_back(n);
    ActivateFirstNamed(allGameObjects, names, prefix, postfix, false);
}

template <Engine::NamedEnum T>
void MagicTool::SetActiveIfListEnumContains(const std::vector<T>& enumList,
                                            const std::vector<Engine::ObjectRef>& allGameObjects,
                                            std::string_view prefix, std::string_view postfix) {
    std::vector<std::string> names;
    for (T e : enumList) names.push_back(Engine::EnumName(e));
    ActivateFirstNamed(allGameObjects, names, prefix, postfix, true);
}

template <Engine::NamedEnum T>
std::vector<Engine::ObjectRef> MagicTool::CollectGameObjectByEnumName(
    const Engine::SceneObject* parentGo, std::string_view preFix, std::string_view postFix) {
    return CollectAtPaths(parentGo, EnumPaths(Engine::EnumNames<T>(), preFix, postFix), false);
}

template <Engine::NamedEnum T>
std::vector<Engine::ObjectRef> MagicTool::CollectGameObjectByEnumNameLong(
    const Engine::SceneObject* parentGo, int splitIndex, std::string_view preFix,
    std::string_view postFix) {
    return CollectAtPaths(parentGo,
                          EnumPathsLong(Engine::EnumNames<T>(), splitIndex, preFix, postFix), true);
}

template <Engine::Reflected R>
requires(!std::is_base_of_v<Engine::Component, R>) MagicTool::VariableValue
    MagicTool::StringToVariableValue(R& theObject, std::string_view theVariableName) {
    const Engine::TypeInfo& type = Engine::TypeOf<R>();
    return ReadVariable(type, &theObject, type.name, theVariableName);
}

}  // namespace Utility

BB_ENUM_NAMES(Utility::MagicTool::ListType, "Order", "NoOrder", "AContainB");
