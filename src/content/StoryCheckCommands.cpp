// The story commands, checked by the rules of their handlers in src/dialog: DH, 姓名,
// 插画, 玩家, 场景, 事件, 触发, 判断, 动画, UI, 切屏 and 结局.

#include <optional>
#include <string>

#include "content/StoryCheckTopics.h"
#include "dialog/DialogCtrl.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "ui/IllustrationView.h"
#include "world/DialogSet.h"
#include "world/MapViewCtrl.h"

namespace Content {

using ViewCtrl::CommandWord;
using ViewCtrl::LineFields;

namespace {

constexpr const char* kGlobalMark = "Global";
// The one panel word that CheckUI accepts as field 2 of the UI command.
constexpr const char* kMapPanelWord = "地图";

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Takes pointers so that callers can list members of index.signs without copying the strings; the
// texts are compared, not the addresses.
bool OneOf(const std::string& word, std::initializer_list<const std::string*> words) {
    for (const std::string* w : words)
        if (word == *w) return true;
    return false;
}

std::string Listed(std::initializer_list<const std::string*> words) {
    std::string out;
    for (const std::string* w : words) out += (out.empty() ? "" : ", ") + *w;
    return out;
}

// Fails unless `word` is one of `words`.
bool NeedWord(const LineCheck& check, const std::string& command, const std::string& word,
              std::initializer_list<const std::string*> words) {
    if (OneOf(word, words)) return true;
    check.Fail(command + " takes " + Listed(words) + ", not " + Quoted(word));
    return false;
}

// A false answer has already been reported, so callers just return; the map lookups after it would
// otherwise add a misleading problem for each missing key.
bool NeedMapView(const LineCheck& check) {
    if (check.index.mapView) return true;
    check.Fail("the scene has no MapViewCtrl holding the maps");
    return false;
}

// Returns nothing on purpose of its callers: CheckScene goes on after a missing map, so a line
// with two wrong keys gets a problem for each.
void NeedMap(const LineCheck& check, const std::string& key, const std::string& what) {
    if (!check.index.mapByKey.count(key)) check.Fail("there is no map " + Quoted(key) + " " + what);
}

void NeedTrigger(const LineCheck& check, const std::string& id) {
    if (!check.index.HasTrigger(id)) check.Fail("there is no trigger " + Quoted(id));
}

// Pool entries may be null and are skipped. The answer is null both without a pool and without a
// match, so CheckEvent tests the pool first to give each case its own message.
const Model::EventDataSo* EventRecord(const StoryIndex& index, const std::string& id) {
    if (const auto* pool = index.MapEventPool())
        for (const Model::EventDataSo* event : *pool)
            if (event && event->name == id) return event;
    return nullptr;
}

// ---- the commands

void CheckSection(const LineCheck& check, const LineFields& fields) {
    // The section and the mode are checked independently, so a line that is wrong in both gets two
    // problems.
    const int section = fields.Section(1);
    const std::string mode = fields.Text(2);
    const auto& s = check.index.signs;
    check.NeedSection(section, "DH");
    if (!OneOf(mode, {&s.paraContinueWord, &s.toExploreWord, &s.toMainWord}))
        check.Fail("DH goes on with " +
                   Listed({&s.paraContinueWord, &s.toExploreWord, &s.toMainWord}) + ", not " +
                   Quoted(mode) + ": the line waits for a tap");
}

// The name may stand anywhere in a sprite's name: the speaker "Bear" is satisfied by a posture
// called "BrownBear_happy". Without a runner or its event pool there is nothing to search, and
// every named speaker gets the warning.
void CheckSpeaker(const LineCheck& check, const LineFields& fields) {
    const std::string name = fields.Text(1);
    if (name.empty()) return;  // narration
    const ViewCtrl::DialogCtrl* runner = check.index.runner;
    if (runner && runner->allEventData)
        for (const Engine::Sprite* posture : runner->allEventData->allPostures)
            if (posture && posture->name.find(name) != std::string::npos) return;
    check.Warn("the speaker " + Quoted(name) +
               " has no picture: no sprite of the event pool's allPostures has the name in it");
}

// Only the start word needs a picture, so a line with the end word passes whatever its field 2
// holds. For a start, the name must equal a sprite's name in full, unlike the speaker's partial
// match, and one view in the scene that lists it is enough.
void CheckIllustration(const LineCheck& check, const LineFields& fields) {
    const std::string mode = fields.Text(1);
    const std::string name = fields.Text(2);
    const auto& s = check.index.signs;
    if (!NeedWord(check, "插画", mode, {&s.startIllustrationWord, &s.endIllustrationWord})) return;
    if (mode != s.startIllustrationWord) return;
    for (const Engine::SceneObject* object : check.index.sceneObjects)
        if (const auto* view = object->GetComponent<ViewCtrl::IllustrationView>())
            for (const Engine::Sprite* sprite : view->illustrations)
                if (sprite && sprite->name == name) return;
    check.Fail("no IllustrationView lists an illustration " + Quoted(name));
}

void CheckPlayer(const LineCheck& check, const LineFields& fields) {
    const auto& s = check.index.signs;
    NeedWord(check, "玩家", fields.Text(1), {&s.toInputName, &s.toInputSex});
}

// A missing map does not stop the check, so the form of the entered key is tested as well. The
// characters that Utf8::At gives for 1 and 2 must both be plain digits from 0 to 9; full-width
// digits do not count. The key to leave has no such rule.
void CheckScene(const LineCheck& check, const LineFields& fields) {
    const std::string leave = fields.Text(1);
    const std::string enter = fields.Text(2);
    if (!NeedMapView(check)) return;
    NeedMap(check, leave, "to leave");
    NeedMap(check, enter, "to enter");
    auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    if (!digit(Engine::Utf8::At(enter, 1)) || !digit(Engine::Utf8::At(enter, 2)))
        check.Fail("the map key " + Quoted(enter) + " holds no two-digit map number");
}

// Fields 2 and 3 joined by an underscore name the event, so "A01" and "2" look for the record
// "A01_2". Each accepted word needs that record in the pool; only the jump and picture words look
// further, at field 4.
void CheckEvent(const LineCheck& check, const LineFields& fields) {
    const std::string word = fields.Text(1);
    const std::string id = fields.Text(2) + "_" + fields.Text(3);
    const auto& s = check.index.signs;
    if (!NeedWord(check, "事件", word,
                  {&s.toEnableWord, &s.toDisableWord, &s.toEventIndex, &s.toEventImage,
                   &s.toAutoTrigger, &s.toManualTrigger}))
        return;
    if (!NeedMapView(check)) return;
    if (!check.index.MapEventPool()) {
        check.Fail("the MapViewCtrl has no mapEventPool to find events in");
        return;
    }
    const Model::EventDataSo* event = EventRecord(check.index, id);
    if (!event) {
        check.Fail("there is no event " + Quoted(id) + " in the maps' event pool");
        return;
    }
    const Engine::SceneObject* object = check.index.EventObjectOnMaps(id);
    // This is null when no map holds the object or when the object has no DialogSet, so both
    // branches below test it before use.
    const auto* set = object ? object->GetComponent<ViewCtrl::DialogSet>() : nullptr;
    if (word == s.toEventIndex) {
        const int section = fields.Section(4);
        // The record held by the object on the map wins over the pool's, and the pool's record
        // stands in when the object has none. The section is then looked up in the script of the
        // chosen record.
        const Model::EventDataSo* shown = set && set->eventData ? set->eventData : event;
        const Script* script = check.index.ScriptOf(shown->eventDefaultSet.dialog);
        if (!script)
            check.Fail("the event " + Quoted(id) + " has no script to set a section of");
        else if (!script->HasSection(section))
            check.Fail("事件 跳转 sets " + id + " to section " + std::to_string(section) +
                       ", but " + SectionsOf(*script));
    } else if (word == s.toEventImage) {
        const int picture = fields.Number(4);
        if (!set || !set->eventData) {
            check.Fail("no map holds an event object " + Quoted(id) + " to change its picture");
            return;
        }
        // Pictures come from the map object's own record, with no falling back to the pool as for
        // a jump. Numbers count from 0, so an event with 3 pictures accepts 0, 1 and 2.
        const auto& pictures = set->eventData->eventDefaultSet.exchangedImages;
        if (picture < 0 || static_cast<std::size_t>(picture) >= pictures.size())
            check.Fail("the event " + Quoted(id) + " has no picture " + std::to_string(picture) +
                       " (it has " + std::to_string(pictures.size()) + ")");
    }
}

void CheckTrigger(const LineCheck& check, const LineFields& fields) {
    const std::string id = fields.Text(1);
    const std::string value = fields.Text(2);
    NeedTrigger(check, id);
    // A sign anywhere in the value makes it a relative move, yet the digit is looked for only at
    // the second byte. So "+1" and "-2" pass, while "+", "+x" and "1+" fail.
    const bool moves = value.find('+') != std::string::npos || value.find('-') != std::string::npos;
    if (moves) {
        if (value.size() < 2 || value[1] < '0' || value[1] > '9')
            check.Fail("field 2 " + Quoted(value) +
                       " moves a step by the digit after its sign, and has none");
    } else if (!ViewCtrl::ScriptSyntax::ReadNumber(value)) {
        check.Fail("field 2 " + Quoted(value) + " is not a step");
    }
}

// An id with "Global" anywhere in it is not looked up as a trigger, and only field 5 has to name a
// section. Other ids need a known trigger and both sections, each reported on its own.
void CheckCondition(const LineCheck& check, const LineFields& fields) {
    const std::string id = fields.Text(1);
    fields.Number(2);
    const int whenAtStep = fields.Section(4);
    const int otherwise = fields.Section(5);
    // A Global condition always goes on in its second section.
    if (id.find(kGlobalMark) != std::string::npos) {
        check.NeedSection(otherwise, "判断");
        return;
    }
    NeedTrigger(check, id);
    check.NeedSection(whenAtStep, "判断");
    check.NeedSection(otherwise, "判断");
}

// The object's name is the map key, an underscore and field 3: "M01" and "door" look for
// "M01_door". Only direct children of the map are searched, so an object nested deeper is reported
// as missing.
void CheckAnime(const LineCheck& check, const LineFields& fields) {
    const std::string mode = fields.Text(1);
    const std::string key = fields.Text(2);
    const std::string name = key + "_" + fields.Text(3);
    const auto& s = check.index.signs;
    if (!NeedWord(check, "动画", mode, {&s.toEnableWord, &s.toDisableWord})) return;
    if (!NeedMapView(check)) return;
    auto map = check.index.mapByKey.find(key);
    if (map == check.index.mapByKey.end()) {
        check.Fail("there is no map " + Quoted(key));
        return;
    }
    for (const auto& child : map->second->Children())
        if (child->name == name) return;
    check.Fail("the map " + Quoted(key) + " has no object " + Quoted(name));
}

void CheckUI(const LineCheck& check, const LineFields& fields) {
    const auto& s = check.index.signs;
    if (!NeedWord(check, "UI", fields.Text(1), {&s.toOpen})) return;
    const std::string panel = fields.Text(2);
    if (panel != kMapPanelWord)
        check.Fail("UI opens no panel " + Quoted(panel) + "; only " + kMapPanelWord);
}

// A wrong mode does not end the check, so the time is still tested. It counts tenths of a second:
// 15 means 1.5 seconds, and 0 is allowed.
void CheckSwitchScreen(const LineCheck& check, const LineFields& fields) {
    const std::string mode = fields.Text(1);
    const int tenths = fields.Number(2);
    const auto& s = check.index.signs;
    NeedWord(check, "切屏", mode, {&s.toBlackScreen, &s.toBackScreen});
    if (tenths < 0)
        check.Fail("field 2 is a time in tenths of a second, 0 or more, not " +
                   std::to_string(tenths));
}

}  // namespace

// Sends a parsed line to the check for its command word. A word without a case here passes with no
// report, so a new story command needs its own case to be checked.
void CheckStoryCommand(const LineCheck& check, CommandWord word, const LineFields& fields) {
    switch (word) {
        case CommandWord::DH:
            return CheckSection(check, fields);
        case CommandWord::姓名:
            return CheckSpeaker(check, fields);
        case CommandWord::插画:
            return CheckIllustration(check, fields);
        case CommandWord::玩家:
            return CheckPlayer(check, fields);
        case CommandWord::场景:
            return CheckScene(check, fields);
        case CommandWord::事件:
            return CheckEvent(check, fields);
        case CommandWord::触发:
            return CheckTrigger(check, fields);
        case CommandWord::判断:
            return CheckCondition(check, fields);
        case CommandWord::动画:
            return CheckAnime(check, fields);
        case CommandWord::UI:
            return CheckUI(check, fields);
        case CommandWord::切屏:
            return CheckSwitchScreen(check, fields);
        default:
            return;  // 结局 reads nothing; the rest are inventory commands
    }
}

}  // namespace Content
