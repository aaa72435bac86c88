// The toolkit's scene-object operations on a small scene: keys from names, activity by
// name, index and enumeration names, lookups by path, and reading fields by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/DialogSpecialSigns.h"
#include "core/MagicTool.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using Engine::ObjectRef;
using Engine::SceneObject;
using Utility::MagicTool;

namespace MagicToolProbe {
// Builds small scenes and checks which objects the toolkit switches on or off, which objects it
// finds by key or path, and how it reads fields by name. The values of these enumerations supply
// parts of object names: a prefix, the value's name and a suffix make the name or path that is
// looked up. The tests with a fixture create objects, call one operation and compare the outcome
// through Active or Names. Failure cases also check what had already been changed or logged before
// the exception.
enum class 颜色 { 红, 绿, 蓝 };
// Two of these names share their first two characters, which the tests that group by leading
// characters rely on.
enum class 药品 { 退烧药, 退烧贴, 止痛药 };
}  // namespace MagicToolProbe

// The texts stand in the order of the enumerators. The tests below expect these exact spellings in
// object names, and results in this order.
BB_ENUM_NAMES(MagicToolProbe::颜色, "红", "绿", "蓝");
BB_ENUM_NAMES(MagicToolProbe::药品, "退烧药", "退烧贴", "止痛药");

using MagicToolProbe::药品;
using MagicToolProbe::颜色;

namespace {

// Each test gets a fresh fixture and so an empty scene; objects with the same names in different
// tests do not meet.
struct MagicToolObjects : ::testing::Test {
    Engine::Scene scene;

    // Root objects with these names, all active.
    std::vector<ObjectRef> Roots(const std::vector<std::string>& names) {
        std::vector<ObjectRef> out;
        for (const std::string& n : names) out.emplace_back(scene.CreateObject(n));
        return out;
    }
    // Reads each object's own switch, not that of its parents. Every reference is followed, so the
    // list must hold no destroyed objects.
    static std::vector<bool> Active(const std::vector<ObjectRef>& objects) {
        std::vector<bool> out;
        for (const ObjectRef& o : objects) out.push_back(o->activeSelf());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<ObjectRef>& objects) {
        std::vector<std::string> out;
        for (const ObjectRef& o : objects) out.push_back(o->name);
        return out;
    }
    static void SetAll(const std::vector<ObjectRef>& objects, bool active) {
        for (const ObjectRef& o : objects) o->SetActive(active);
    }
};

// ---- keys and activity --------------------------------------------------------------------

TEST_F(MagicToolObjects, StrToGameObjectDictionaryKeysByTextBeforeUnderscore) {
    // The key ends at the first underscore, so "s01_地图_1" with its trailing tab is stored under
    // "s01". A name without an underscore is its own key.
    auto objects = Roots({"MainUI_panel", "DialogUI", "s01_地图_1\t", "s02"});
    std::map<std::string, ObjectRef> dic;
    MagicTool::StrToGameObjectDictionary(dic, objects);
    ASSERT_EQ(dic.size(), 4u);
    EXPECT_EQ(dic.at("MainUI"), objects[0]);
    EXPECT_EQ(dic.at("DialogUI"), objects[1]);
    EXPECT_EQ(dic.at("s01"), objects[2]);
    EXPECT_EQ(dic.at("s02"), objects[3]);
}

// Objects are taken in list order: "a_1" and "b" are stored, "a_2" repeats the key "a" and throws,
// and "c" is never reached. A caller that catches the error is left with a partly filled map.
TEST_F(MagicToolObjects, StrToGameObjectDictionaryStopsAtDuplicateKeepingEarlierPairs) {
    auto objects = Roots({"a_1", "b", "a_2", "c"});
    std::map<std::string, ObjectRef> dic;
    try {
        MagicTool::StrToGameObjectDictionary(dic, objects);
        FAIL() << "a duplicate key was accepted";
    } catch (const Utility::DuplicateKeyError& e) {
        EXPECT_EQ(e.Key(), "a");
    }
    ASSERT_EQ(dic.size(), 2u);
    EXPECT_EQ(dic.at("a"), objects[0]);  // the first holder keeps the key
    EXPECT_TRUE(dic.contains("b"));
    EXPECT_FALSE(dic.contains("c"));
}

// The comparison is exact and case matters, so "Map" leaves out both "Map2" and "map". Every
// object with the name is switched on, not just the first, and all the others are switched off.
TEST_F(MagicToolObjects, OnlySetActiveMatchesWholeNamesOnly) {
    auto objects = Roots({"Map", "Map2", "map", "Map"});
    // One object starts inactive so that the second call has to switch it on, not merely leave it
    // alone.
    objects[1]->SetActive(false);
    MagicTool::OnlySetActive("Map", objects);
    EXPECT_EQ(Active(objects), (std::vector<bool>{true, false, false, true}));
    MagicTool::OnlySetActiveByName("Map2", objects);
    EXPECT_EQ(Active(objects), (std::vector<bool>{false, true, false, false}));
}

// An index outside the list is no error: with -1 or 3 nothing matches and all three objects end up
// off.
TEST_F(MagicToolObjects, OnlySetActiveByIndex) {
    auto objects = Roots({"a", "b", "c"});
    const std::vector<std::pair<int, std::vector<bool>>> cases{
        {1, {false, true, false}},
        {0, {true, false, false}},
        {-1, {false, false, false}},
        {3, {false, false, false}},
    };
    for (const auto& [index, expected] : cases) {
        // Starting each case with everything on makes the switching off visible, and keeps the
        // cases independent of each other.
        SetAll(objects, true);
        MagicTool::OnlySetActiveByIndex(index, objects);
        EXPECT_EQ(Active(objects), expected) << "index " << index;
    }
}

// Both ends belong to the range, and the end is passed before the start: to 2 from 1 changes "b"
// and "c". Ends outside the list are cut to it, so 2 to 9 changes the last two objects and -5 to 0
// only the first.
TEST_F(MagicToolObjects, SetActiveToIndexTouchesOnlyTheRange) {
    auto objects = Roots({"a", "b", "c", "d"});
    struct Case {
        int to, from;
        bool active;
        std::vector<bool> expected;
    };
    const std::vector<Case> cases{
        {2, 1, false, {true, false, false, true}}, {1, 1, false, {true, false, true, true}},
        {1, 2, false, {true, true, true, true}},  // from past to: nothing changes
        {9, 2, false, {true, true, false, false}}, {0, -5, false, {false, true, true, true}},
    };
    for (const Case& c : cases) {
        SetAll(objects, true);
        MagicTool::SetActiveToIndex(objects, c.to, c.from, c.active);
        EXPECT_EQ(Active(objects), c.expected) << c.from << ".." << c.to;
    }
    // The same range with the opposite value shows that objects outside it keep their state when
    // switching on as well.
    SetAll(objects, false);
    MagicTool::SetActiveToIndex(objects, 2, 1, true);
    EXPECT_EQ(Active(objects), (std::vector<bool>{false, true, true, false}));
}

TEST_F(MagicToolObjects, DestroyedObjectsInAListArePassedOver) {
    auto objects = Roots({"a", "gone_1", "b"});
    scene.Destroy(objects[1].Get());
    // The reference is checked after the flush, which completes the destruction; from then on it
    // tests as false.
    scene.FlushDestroyed();
    ASSERT_FALSE(objects[1]);
    // The empty slot still counts, so index 2 means "b". If destroyed objects were skipped in the
    // numbering, index 2 would be past the end and "b" would go off.
    MagicTool::OnlySetActiveByIndex(2, objects);
    EXPECT_FALSE(objects[0]->activeSelf());
    EXPECT_TRUE(objects[2]->activeSelf());
    std::map<std::string, ObjectRef> dic;
    MagicTool::StrToGameObjectDictionary(dic, objects);
    // Only "a" and "b" get keys; the empty reference adds nothing and does not throw.
    EXPECT_EQ(dic.size(), 2u);
}

// ---- activity by enumeration names ------------------------------------------------------------

TEST_F(MagicToolObjects, SetActiveIfEnumContainsShowsFirstObjectOfEachName) {
    // The names looked for are "p红s", "p绿s" and "p蓝s". The second "p红s" goes off although its name
    // fits, because only the first object found for each value is shown.
    auto objects = Roots({"other", "p红s", "p绿s", "p红s", "p蓝s"});
    SetAll(objects, true);
    MagicTool::SetActiveIfEnumContains<颜色>(objects, "p", "s");
    EXPECT_EQ(Active(objects), (std::vector<bool>{false, true, true, false, true}));
}

TEST_F(MagicToolObjects, SetActiveIfEnumContainsStopsAtMissingName) {
    auto objects = Roots({"p红s", "other", "p绿s"});
    try {
        MagicTool::SetActiveIfEnumContains<颜色>(objects, "p", "s");
        FAIL() << "a missing object went unnoticed";
    } catch (const Utility::MissingObjectError& e) {
        // The error carries the full name that was built, with prefix and suffix, not just the
        // value's name.
        EXPECT_EQ(e.Name(), "p蓝s");
    }
    // What was done before the missing name stays done.
    EXPECT_EQ(Active(objects), (std::vector<bool>{true, false, true}));
}

TEST_F(MagicToolObjects, SetActiveIfListEnumContainsLogsFalseForEachObject) {
    auto objects = Roots({"i红", "i绿", "i蓝", "x"});
    Engine::LogCapture log;
    MagicTool::SetActiveIfListEnumContains<颜色>({颜色::蓝, 颜色::红}, objects, "i", "");
    // One "false" is logged per object in the list, also for the two that end up active. The four
    // lines therefore say nothing about the final state.
    EXPECT_EQ(log.lines, std::vector<std::string>(4, "false"));
    EXPECT_EQ(Active(objects), (std::vector<bool>{true, false, true, false}));

    EXPECT_THROW(MagicTool::SetActiveIfListEnumContains<颜色>({颜色::绿}, objects, "j", ""),
                 Utility::MissingObjectError);
    // Everything is off after the throw, so the switching off comes before the search for the
    // named objects. A caller that catches the error has to restore what it wants shown.
    EXPECT_EQ(Active(objects), (std::vector<bool>(4, false)));
}

// ---- lookups by path -------------------------------------------------------------------------

TEST_F(MagicToolObjects, CollectGameObjectByEnumNameFollowsPathsInValueOrder) {
    // The creation order is blue, red, green, so a result that merely listed the children would
    // fail the comparison below.
    SceneObject* panel = scene.CreateObject("panel");
    // Children in another order than the values, each with its own icon below.
    for (const char* name : {"btn蓝", "btn红", "btn绿"}) {
        SceneObject* button = scene.CreateObject(name, panel);
        scene.CreateObject("icon", button);
    }
    auto buttons = MagicTool::CollectGameObjectByEnumName<颜色>(panel, "btn", "");
    EXPECT_EQ(Names(buttons), (std::vector<std::string>{"btn红", "btn绿", "btn蓝"}));

    // The suffix is part of the path, not only of the name: "btn红/icon" leads from the panel to
    // the object below each button.
    auto icons = MagicTool::CollectGameObjectByEnumName<颜色>(panel, "btn", "/icon");
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->Parent()->name, "btn红");

    try {
        MagicTool::CollectGameObjectByEnumName<颜色>(panel, "tab", "");
        FAIL() << "a missing path went unnoticed";
    } catch (const Utility::MissingObjectError& e) {
        // The name in the error begins with the parent's own name and stops at the first value
        // whose path is missing.
        EXPECT_EQ(e.Name(), "panel/tab红");
    }
    // A null parent is reported with the same exception as a missing path, so callers need only
    // one handler.
    EXPECT_THROW(MagicTool::CollectGameObjectByEnumName<颜色>(nullptr, "btn", ""),
                 Utility::MissingObjectError);
}

// With a split index of 2 the value 退烧药 gives the group "组退烧" and then the path "组退烧/退烧药". The
// whole name is used again below the group, not just the rest of it.
TEST_F(MagicToolObjects, CollectGameObjectByEnumNameLongGroupsByLeadingCharacters) {
    SceneObject* shelf = scene.CreateObject("shelf");
    SceneObject* fever = scene.CreateObject("组退烧", shelf);
    SceneObject* pain = scene.CreateObject("组止痛", shelf);
    // 退烧贴 is created first although its value comes second, so the order of the result can only
    // come from the enumeration.
    scene.CreateObject("退烧贴", fever);
    scene.CreateObject("退烧药", fever);
    scene.CreateObject("止痛药", pain);

    Engine::LogCapture log;
    // Two characters of a Chinese name are six bytes; counting bytes would cut a character.
    auto found = MagicTool::CollectGameObjectByEnumNameLong<药品>(shelf, 2, "组", "");
    EXPECT_EQ(Names(found), (std::vector<std::string>{"退烧药", "退烧贴", "止痛药"}));
    EXPECT_EQ(found[0]->Parent(), fever);
    EXPECT_EQ(found[2]->Parent(), pain);
    // The paths are logged in value order and start below the given parent, so "shelf" is not in
    // them.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"组退烧/退烧药", "组退烧/退烧贴", "组止痛/止痛药"}));
}

// The names have three characters, so 0 to 3 are possible cuts and 4 and -1 lie just outside. With
// 3 the group would be "组退烧药", which does not exist in this scene.
TEST_F(MagicToolObjects, CollectGameObjectByEnumNameLongRefusesBadSplitIndex) {
    SceneObject* shelf = scene.CreateObject("shelf");
    for (int splitIndex : {4, -1}) {
        try {
            MagicTool::CollectGameObjectByEnumNameLong<药品>(shelf, splitIndex, "组", "");
            ADD_FAILURE() << "split index " << splitIndex << " was accepted";
        } catch (const Utility::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "splitIndex");
            EXPECT_EQ(e.ActualValue(), std::to_string(splitIndex));
        }
    }
    // The whole name is a valid prefix; the group then is missing.
    EXPECT_THROW(MagicTool::CollectGameObjectByEnumNameLong<药品>(shelf, 3, "组", ""),
                 Utility::MissingObjectError);
}

TEST_F(MagicToolObjects, CollectAllChildrenTransformReturnsDirectChildrenOnly) {
    SceneObject* root = scene.CreateObject("root");
    // The inner call runs first, since its result is the parent: this makes root/panel/list in one
    // statement.
    SceneObject* list = scene.CreateObject("list", scene.CreateObject("panel", root));
    SceneObject* first = scene.CreateObject("第一", list);
    scene.CreateObject("grandchild", first);
    scene.CreateObject("第二", list)->SetActive(false);  // inactive children count too

    auto children = MagicTool::CollectAllChildrenTransform(root, "panel/list");
    EXPECT_EQ(Names(children), (std::vector<std::string>{"第一", "第二"}));
    // An empty path stands for the given object itself, so its own children are returned.
    EXPECT_EQ(Names(MagicTool::CollectAllChildrenTransform(list, "")),
              (std::vector<std::string>{"第一", "第二"}));
    EXPECT_THROW(MagicTool::CollectAllChildrenTransform(root, "panel/lost"),
                 Utility::MissingObjectError);
    EXPECT_THROW(MagicTool::CollectAllChildrenTransform(nullptr, "panel"),
                 Utility::MissingObjectError);
}

// ---- enumeration names
// ---------------------------------------------------------------------------

TEST(MagicToolEnums, StringToEnumParsesExactNames) {
    EXPECT_EQ(MagicTool::StringToEnum<颜色>("红"), 颜色::红);
    EXPECT_EQ(MagicTool::StringToEnum<药品>("止痛药"), 药品::止痛药);
    EXPECT_EQ(MagicTool::StringToEnum<MagicTool::ListType>("AContainB"),
              MagicTool::ListType::AContainB);
    // All of these are parsed as 药品. "退烧" begins two of its names but equals neither, and a part
    // of a name is not enough. The error hands back the refused text unchanged, the empty one
    // included.
    for (const char* bad : {"", "红 ", "退烧", "acontainb"}) {
        try {
            MagicTool::StringToEnum<药品>(bad);
            ADD_FAILURE() << "\"" << bad << "\" parsed";
        } catch (const Utility::EnumParseError& e) {
            EXPECT_EQ(e.Name(), bad);
        }
    }
}

// ---- reading fields by name
// ----------------------------------------------------------------------

class MagicToolPatient : public Engine::Component {
    BB_COMPONENT(MagicToolPatient)
  public:
    // The fields cover the kinds of value that are turned into text: numbers, a string, a flag, an
    // enumeration, an object reference and a list. The tests expect these starting values, so a
    // change here needs the same change in the expected texts.
    int hugs = 3;
    std::string nickname = "小熊";
    bool brave = true;
    float temperature = 37.5f;
    颜色 favourite = 颜色::绿;
    ObjectRef friendObject;
    std::vector<int> doses{1, 2};
};

// BB_COMPONENT supplies the declaration of this function, as the class body has none. The strings
// are the names a field is looked up by, and case counts in them.
void MagicToolPatient::Describe(Engine::TypeBuilder<MagicToolPatient>& b) {
    b.Field("hugs", &MagicToolPatient::hugs);
    b.Field("nickname", &MagicToolPatient::nickname);
    b.Field("brave", &MagicToolPatient::brave);
    b.Field("temperature", &MagicToolPatient::temperature);
    b.Field("favourite", &MagicToolPatient::favourite);
    b.Field("friendObject", &MagicToolPatient::friendObject);
    b.Field("doses", &MagicToolPatient::doses);
}

TEST_F(MagicToolObjects, StringToVariableValueReadsComponentFieldByName) {
    SceneObject* bear = scene.CreateObject("bear");
    auto* patient = bear->AddComponent<MagicToolPatient>();
    patient->friendObject = scene.CreateObject("rabbit");

    Engine::LogCapture log;
    MagicTool::VariableValue hugs = MagicTool::StringToVariableValue(*patient, "hugs");
    // Two lines are logged for a read: the owner as object name and type, then the requested field
    // name.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"bear (MagicToolPatient)", "hugs"}));
    EXPECT_EQ(hugs.text, "3");
    // The variant has to hold an int pointer before std::get may be used on it, hence the ASSERT.
    ASSERT_TRUE(std::holds_alternative<int*>(hugs.field));
    EXPECT_EQ(std::get<int*>(hugs.field), &patient->hugs);  // the field itself, not a copy

    // An enumeration value reads as its registered name, an object reference as the object's name,
    // and a list as its elements in brackets.
    const std::vector<std::pair<std::string, std::string>> texts{
        {"nickname", "小熊"}, {"brave", "true"},          {"temperature", "37.5"},
        {"favourite", "绿"},  {"friendObject", "rabbit"}, {"doses", "[1, 2]"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(MagicTool::StringToVariableValue(*patient, name).text, text) << name;
}

TEST_F(MagicToolObjects, StringToVariableValueRefusesUnknownFieldAfterLogging) {
    auto* patient = scene.CreateObject("bear")->AddComponent<MagicToolPatient>();
    Engine::LogCapture log;
    try {
        MagicTool::StringToVariableValue(*patient, "Hugs");
        FAIL() << "a field was found under the wrong case";
    } catch (const Utility::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "theVariableName");
        EXPECT_NE(std::string(e.what()).find("Hugs"), std::string::npos);
    }
    // Both lines are there although the field was not found, so the logging happens before the
    // lookup and shows what was asked for when it fails.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"bear (MagicToolPatient)", "Hugs"}));
}

// A record that is no component can be read too. It belongs to no scene object, so the first log
// line is only the type name, without its namespace.
TEST(MagicToolVariables, StringToVariableValueReadsPlainRecord) {
    ViewCtrl::DialogSpecialSigns signs;
    // The field is a single char32_t, and the text below is that character written out, not its
    // number. miniGameWord is not set here, so its check relies on the record's default.
    signs.actionChar = U'》';
    Engine::LogCapture log;
    EXPECT_EQ(MagicTool::StringToVariableValue(signs, "actionChar").text, "》");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"DialogSpecialSigns", "actionChar"}));
    EXPECT_EQ(MagicTool::StringToVariableValue(signs, "miniGameWord").text, "小游戏");
    EXPECT_THROW(MagicTool::StringToVariableValue(signs, "noSuchWord"), Utility::ArgumentError);
}

}  // namespace
