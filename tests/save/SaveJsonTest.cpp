// The save files' JSON: the exact bytes of both forms, reading in any layout, and
// texts that must be refused as a whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "model/DataBase.h"
#include "save/PlayerProfile.h"
#include "save/SaveJson.h"

using Utility::JsonForm;
using Utility::SaveJson;

namespace {

// ---- writing ------------------------------------------------------------------------

TEST(SaveJsonTest, EventFileIsIndentedExactly) {
    // Only eventIndex is set, so the other lines also pin the construction defaults, such as -1
    // for exchangeImageIndex. The text ends at the closing brace, with no line break after it.
    Model::EventSaveData event;
    event.eventIndex = 4;
    EXPECT_EQ(SaveJson::Write(event, JsonForm::Indented),
              "{\n"
              "    \"eventIndex\": 4,\n"
              "    \"exchangeImageIndex\": -1,\n"
              "    \"isHide\": false,\n"
              "    \"isNew\": false,\n"
              "    \"isTeamHide\": false,\n"
              "    \"isAuto\": false,\n"
              "    \"isUnlock\": false,\n"
              "    \"posID\": \"\"\n"
              "}");
}

TEST(SaveJsonTest, TriggerFileNestsObjectsInAnArray) {
    Model::TriggerSaveData triggers;
    triggers.triggerPool.push_back({"当前地图", 2});
    EXPECT_EQ(SaveJson::Write(triggers, JsonForm::Indented),
              "{\n"
              "    \"triggerPool\": [\n"
              "        {\n"
              "            \"id\": \"当前地图\",\n"
              "            \"triggerStep\": 2\n"
              "        }\n"
              "    ]\n"
              "}");
    // The second entry shows the comma between elements and a negative number; the compact form
    // puts no space after commas or colons.
    triggers.triggerPool.push_back({"门", -7});
    EXPECT_EQ(
        SaveJson::Write(triggers, JsonForm::Compact),
        R"({"triggerPool":[{"id":"当前地图","triggerStep":2},{"id":"门","triggerStep":-7}]})");
}

// An empty list is a case of its own in the indented form: without it, the brackets would be split
// over two lines.
TEST(SaveJsonTest, EmptyListIsWrittenAsBracketsOnOneLine) {
    EXPECT_EQ(SaveJson::Write(Model::TriggerSaveData{}, JsonForm::Indented),
              "{\n    \"triggerPool\": []\n}");
    EXPECT_EQ(SaveJson::Write(Model::TriggerSaveData{}, JsonForm::Compact),
              R"({"triggerPool":[]})");
}

// These numbers are what lies in the files, so renumbering the enumerators would change the
// meaning of saves already written.
TEST(SaveJsonTest, ItemFileIsCompactWithTheEnumerationAsNumber) {
    Model::ItemSaveData item;
    item.itemState = Model::ItemState::已获得;
    EXPECT_EQ(SaveJson::Write(item, JsonForm::Compact), R"({"itemState":1})");
    item.itemState = Model::ItemState::已消耗;
    EXPECT_EQ(SaveJson::Write(item, JsonForm::Compact), R"({"itemState":3})");
}

// The members follow the order given here, not the alphabet, and the single member of a badge
// shows that no comma follows the last one.
TEST(SaveJsonTest, TaskAndBadgeFilesHoldTheirFieldsInOrder) {
    Model::TaskSaveData task;
    task.isUnlock = true;
    task.taskProgress = Model::TaskProgress::Finished;
    task.stackNum = 12;
    EXPECT_EQ(SaveJson::Write(task, JsonForm::Indented),
              "{\n    \"isUnlock\": true,\n    \"taskProgress\": 2,\n    \"stackNum\": 12\n}");
    EXPECT_EQ(SaveJson::Write(Model::BadgeSaveData{true}, JsonForm::Indented),
              "{\n    \"isUnlock\": true\n}");
}

TEST(SaveJsonTest, StringsAreEscapedOnlyWhereJsonNeedsIt) {
    Utility::PlayerProfile p;
    p.name = "小熊 \"Bear\" a\\b/c\n\t\x01";
    p.sex = "男";
    EXPECT_EQ(SaveJson::Write(p, JsonForm::Compact),
              R"({"name":"小熊 \"Bear\" a\\b/c\n\t\u0001","sex":"男"})");
    Utility::PlayerProfile back;
    // The compact form was compared above, so the way back goes through the indented one; both
    // must escape strings alike.
    ASSERT_EQ(SaveJson::Read(SaveJson::Write(p, JsonForm::Indented), back), std::nullopt);
    EXPECT_EQ(back, p);
}

TEST(SaveJsonTest, MalformedBytesAreRepairedSoTheFileReadsBack) {
    Model::EventSaveData event;
    // The bytes FF and FE never occur in valid UTF-8. The reader refuses such bytes inside a
    // string, so writing them unchanged would make a file that cannot be loaded again.
    event.posID = std::string("pos\xff\xfe", 5);
    std::string text = SaveJson::Write(event, JsonForm::Indented);
    // EF BF BD is the replacement character U+FFFD. Only the first one is looked for, so the test
    // leaves open whether two bad bytes become one replacement or two.
    EXPECT_NE(text.find("pos\xEF\xBF\xBD"), std::string::npos) << text;
    Model::EventSaveData back;
    ASSERT_EQ(SaveJson::Read(text, back), std::nullopt);
    EXPECT_EQ(back.posID.substr(0, 3), "pos");
}

TEST(SaveJsonTest, EverySavedRecordRoundTripsWithoutComplaint) {
    Engine::LogCapture log;
    // Every field differs from its default, so a member lost in writing or reading shows up as a
    // difference.
    Model::EventSaveData event{-3, 2, true, true, true, true, true, "s03_pos"};
    Model::ItemSaveData item{Model::ItemState::使用中};
    Model::TaskSaveData task{true, Model::TaskProgress::Ongoing, 2147483647};
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, even with
    // a minus sign in front.
    Model::TriggerSaveData triggers{{{"a", -2147483647 - 1}, {"当前地图", 5}}};
    Model::BadgeSaveData badge{true};
    Utility::PlayerProfile player{"乐乐", "女"};
    for (JsonForm form : {JsonForm::Compact, JsonForm::Indented}) {
        // The targets are built anew for each form; otherwise the second form could pass on values
        // left by the first.
        Model::EventSaveData e;
        Model::ItemSaveData i;
        Model::TaskSaveData t;
        Model::TriggerSaveData tr;
        Model::BadgeSaveData b;
        Utility::PlayerProfile p;
        EXPECT_EQ(SaveJson::Read(SaveJson::Write(event, form), e), std::nullopt);
        EXPECT_EQ(SaveJson::Read(SaveJson::Write(item, form), i), std::nullopt);
        EXPECT_EQ(SaveJson::Read(SaveJson::Write(task, form), t), std::nullopt);
        EXPECT_EQ(SaveJson::Read(SaveJson::Write(triggers, form), tr), std::nullopt);
        EXPECT_EQ(SaveJson::Read(SaveJson::Write(badge, form), b), std::nullopt);
        EXPECT_EQ(SaveJson::Read(SaveJson::Write(player, form), p), std::nullopt);
        EXPECT_EQ(e, event);
        EXPECT_EQ(i, item);
        EXPECT_EQ(t, task);
        EXPECT_EQ(tr, triggers);
        EXPECT_EQ(b, badge);
        EXPECT_EQ(p, player);
    }
    EXPECT_TRUE(log.lines.empty());
}

// ---- reading ------------------------------------------------------------------------

TEST(SaveJsonTest, ReadsAnyLayoutAndOrderAndIgnoresUnknownMembers) {
    Model::EventSaveData event;
    // The unknown member holds an object with a list inside, so the reader has to skip a whole
    // nested value and still find isNew and eventIndex behind it.
    ASSERT_EQ(SaveJson::Read(" {\"posID\":\"p\",\r\n\t\"future\": {\"x\": [1, 2]},"
                             "\"isNew\" : true , \"eventIndex\":7}  \n",
                             event),
              std::nullopt);
    EXPECT_EQ(event.eventIndex, 7);
    EXPECT_TRUE(event.isNew);
    EXPECT_EQ(event.posID, "p");
}

TEST(SaveJsonTest, MissingMembersTakeTheConstructionDefaultNotTheOldValue) {
    // Reading replaces the record instead of merging into it: eventIndex becomes 2, and
    // exchangeImageIndex goes from 3 back to -1. Merging would let values of the game in memory
    // leak into a loaded one.
    Model::EventSaveData event{9, 3, true, true, true, true, true, "old"};
    ASSERT_EQ(SaveJson::Read(R"({"eventIndex": 2})", event), std::nullopt);
    EXPECT_EQ(event, (Model::EventSaveData{2, -1, false, false, false, false, false, ""}));

    Model::TriggerSaveData triggers;
    // An empty object still counts as an element, so the list keeps its length and the second
    // trigger gets an empty id and step 0.
    ASSERT_EQ(SaveJson::Read(R"({"triggerPool": [{"id": "a"}, {}]})", triggers), std::nullopt);
    EXPECT_EQ(triggers.triggerPool, (std::vector<Model::Triggers>{{"a", 0}, {"", 0}}));
}

// Both limits are inclusive. The numbers one step beyond them, 2147483648 and -2147483649, are
// among the refused texts below.
TEST(SaveJsonTest, ThirtyTwoBitLimitsAreAccepted) {
    Model::EventSaveData event;
    ASSERT_EQ(
        SaveJson::Read(R"({"eventIndex": 2147483647, "exchangeImageIndex": -2147483648})", event),
        std::nullopt);
    EXPECT_EQ(event.eventIndex, 2147483647);
    EXPECT_EQ(event.exchangeImageIndex, -2147483647 - 1);
}

struct Refused {
    const char* what;
    // A std::string with its own length, since the binary case begins with a zero byte that would
    // end a C string at once.
    std::string text;
    const char* reasonPart;  // a word the reason must contain
};

// A depth of 2 gives {"eventIndex": [[]]}. The brackets balance, so the text is valid JSON and
// only its depth can be the reason for the "deeper" message.
std::string Nested(int depth) {
    return "{\"eventIndex\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(SaveJsonTest, TextsThatAreNotTheRecordAreRefusedWhole) {
    // The expected word shows which check must speak: syntax first, then the outer object, then
    // the member by name. A whole number written as 4.0 or 1e3 is still refused for an int. The
    // unbalanced brackets expect "deeper", so the depth limit must stop the reader before it
    // notices the missing ends.
    const std::vector<Refused> cases = {
        {"empty", "", "not JSON"},
        {"blank", " \n ", "not JSON"},
        {"truncated", "{\n    \"eventIndex\": 4,\n    \"exchangeImageIn", "not JSON"},
        {"binary", std::string("\x00\xff\x13{\x7f", 5), "not JSON"},
        {"invalid UTF-8 in a string", "{\"posID\": \"\xc3\x28\"}", "not JSON"},
        {"trailing garbage", R"({"eventIndex": 4} x)", "not JSON"},
        {"an array, not an object", "[1, 2]", "not an object"},
        {"a number", "4", "not an object"},
        {"int as text", R"({"eventIndex": "4"})", "eventIndex"},
        {"int as bool", R"({"eventIndex": true})", "eventIndex"},
        {"fraction", R"({"eventIndex": 4.5})", "eventIndex"},
        {"whole fraction", R"({"eventIndex": 4.0})", "eventIndex"},
        {"exponent", R"({"eventIndex": 1e3})", "eventIndex"},
        {"above 32 bits", R"({"eventIndex": 2147483648})", "32 bits"},
        {"below 32 bits", R"({"exchangeImageIndex": -2147483649})", "32 bits"},
        {"beyond 64 bits", R"({"eventIndex": 184467440737095516160})", "eventIndex"},
        {"huge exponent", R"({"eventIndex": 1e400})", "not JSON"},
        {"bool as number", R"({"isHide": 1})", "isHide"},
        {"bool as null", R"({"isHide": null})", "isHide"},
        {"string as number", R"({"posID": 5})", "posID"},
        {"string as object", R"({"posID": {}})", "posID"},
        {"a late bad member", R"({"eventIndex": 4, "isNew": true, "posID": []})", "posID"},
        {"deep nesting", Nested(10000), "deeper"},
        {"deep unbalanced", std::string(10000, '['), "deeper"},
    };
    for (const Refused& c : cases) {
        // The record starts away from its defaults, so both a half-filled and a cleared record are
        // caught. In the late bad member case, eventIndex 4 and isNew true are valid but must not
        // arrive, because posID fails after them.
        Model::EventSaveData event{5, 1, true, false, true, false, true, "kept"};
        const Model::EventSaveData before = event;
        auto reason = SaveJson::Read(c.text, event);
        // This has to be an ASSERT, because the next line dereferences the reason.
        ASSERT_TRUE(reason.has_value()) << c.what;
        EXPECT_NE(reason->find(c.reasonPart), std::string::npos) << c.what << ": " << *reason;
        EXPECT_EQ(event, before) << c.what;
    }
}

TEST(SaveJsonTest, NestedAndEnumeratedValuesAreCheckedToo) {
    // For a list, the reason carries the path to the bad value, counted from 0: triggerPool[1].id
    // is the id of the second element.
    const std::vector<Refused> triggerCases = {
        {"list not a list", R"({"triggerPool": {}})", "triggerPool"},
        {"element not an object", R"({"triggerPool": [{"id": "a"}, 3]})", "triggerPool[1]"},
        {"element member of a wrong type",
         R"({"triggerPool": [{"id": "a", "triggerStep": 1}, {"id": 2}]})", "triggerPool[1].id"},
        {"step beyond 32 bits", R"({"triggerPool": [{"id": "a", "triggerStep": 9999999999}]})",
         "triggerPool[0].triggerStep"},
    };
    for (const Refused& c : triggerCases) {
        // One entry is there beforehand. Some cases have a good first element, which would replace
        // or join it if the list were filled while still being checked.
        Model::TriggerSaveData triggers{{{"kept", 3}}};
        auto reason = SaveJson::Read(c.text, triggers);
        ASSERT_TRUE(reason.has_value()) << c.what;
        EXPECT_NE(reason->find(c.reasonPart), std::string::npos) << c.what << ": " << *reason;
        EXPECT_EQ(triggers.triggerPool, (std::vector<Model::Triggers>{{"kept", 3}})) << c.what;
    }
    // An enumeration number without a name would put the game in a state no rule knows.
    for (const char* text :
         {R"({"itemState": 4})", R"({"itemState": -1})", R"({"itemState": "已获得"})"}) {
        // The named states are 0 to 3, so 4 and -1 lie just outside at either end. The third text
        // gives a state by its name, which is refused because only the number counts.
        Model::ItemSaveData item{Model::ItemState::已获得};
        EXPECT_TRUE(SaveJson::Read(text, item).has_value()) << text;
        EXPECT_EQ(item.itemState, Model::ItemState::已获得) << text;
    }
    // The same rule for tasks: 3 is one past Finished. The same record then accepts 2, so a
    // refusal does not spoil it for a later read.
    Model::TaskSaveData task;
    EXPECT_TRUE(SaveJson::Read(R"({"taskProgress": 3})", task).has_value());
    ASSERT_EQ(SaveJson::Read(R"({"taskProgress": 2})", task), std::nullopt);
    EXPECT_EQ(task.taskProgress, Model::TaskProgress::Finished);
}

}  // namespace
