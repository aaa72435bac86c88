// The inventory and progress commands, checked by the rules of their handlers in
// src/dialog: 道具 (an item by containment: exactly one item's id may be part of the
// key), 角色, 任务, 成就, 徽章 and 小游戏 (exactly one template of the mini-game pool
// may have the fragment in its name, and a game that returns to the event that started
// it needs its section in this script).

#include <string>
#include <vector>

#include "content/StoryCheckTopics.h"
#include "dialog/DialogCtrl.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGameBase.h"
#include "minigames/MiniGameCtrl.h"
#include "world/DialogSet.h"

namespace Content {

using ViewCtrl::CommandWord;
using ViewCtrl::LineFields;

namespace {

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Joins with commas; no separator is added while out is still empty, so a and b give "a, b".
std::string Names(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Takes the pool as a bare pointer so that one helper serves every pool type. Callers pass null
// when there is no runner and must return on false, because they dereference both runner and pool
// right afterwards. The failure is already reported here.
bool NeedRunnerPool(const LineCheck& check, const void* pool, const char* what) {
    if (check.index.runner && pool) return true;
    check.Fail(std::string("the scene's DialogCtrl has no ") + what + " to look this up in");
    return false;
}

void CheckItem(const LineCheck& check, const LineFields& fields) {
    const std::string sub = fields.Text(1);
    const std::string key = fields.Text(2);
    const auto& s = check.index.signs;
    if (sub == s.toItemDataWord || sub == s.toItemContainWord) {
        // Fields 4 and 5 are the two sections the line can lead to; both are checked, whichever
        // one a given playthrough would take.
        check.NeedSection(fields.Section(4), "道具 " + sub);
        check.NeedSection(fields.Section(5), "道具 " + sub);
    } else if (sub != s.toItemShowWord && sub != s.toItemUseWord) {
        // There is no return here, so the key is still looked up and one line can report both a
        // wrong word and a wrong key.
        check.Fail("道具 takes " + s.toItemShowWord + ", " + s.toItemUseWord + ", " +
                   s.toItemDataWord + " or " + s.toItemContainWord + ", not " + Quoted(sub) +
                   ": the line waits for a tap");
    }
    const ViewCtrl::DialogCtrl* runner = check.index.runner;
    if (!NeedRunnerPool(check, runner ? runner->itemPoolData : nullptr, "itemPoolData")) return;
    // The game takes the first item whose id is part of the key: a second one is a trap.
    std::vector<std::string> matches;
    // The test runs from id to key, not the other way: the key "12" matches an item with id "12"
    // and also one with id "1", and both are collected so that the message can list them.
    for (const Model::ItemDataSo* item : runner->itemPoolData->itemDataPool)
        if (item && key.find(item->itemDefaultSet.id) != std::string::npos)
            matches.push_back(Quoted(item->itemDefaultSet.id));
    if (matches.empty())
        check.Fail("no item's id is part of " + Quoted(key));
    else if (matches.size() > 1)
        check.Fail(Quoted(key) + " names more than one item (ids " + Names(matches) +
                   "); the game takes the first");
}

// Works in three steps: the move word, then the event record of the role, then an object for it to
// stand at. Each failure ends the check, since the next step needs the result of the one before.
void CheckRole(const LineCheck& check, const LineFields& fields) {
    const auto& s = check.index.signs;
    const std::string move = fields.Text(1);
    if (move != s.toRoleMoveWord) {
        check.Fail("角色 takes " + s.toRoleMoveWord + ", not " + Quoted(move) +
                   ": the line waits for a tap");
        return;
    }
    const std::string role = fields.Text(2);
    // Object names are built from two fields: "Town" and "Gate" look for an object named
    // "Town_Gate".
    const std::string place = fields.Text(3) + "_" + fields.Text(4);
    const ViewCtrl::DialogCtrl* runner = check.index.runner;
    if (!NeedRunnerPool(check, runner ? runner->allEventData : nullptr, "allEventData")) return;
    const Model::EventDataSo* found = nullptr;
    // The script writes roleID and roleName as one word, so they are joined before comparing: "r1"
    // and "Anna" match "r1Anna". The search stops at the first such record, and only that one
    // counts below.
    for (const Model::EventDataSo* event : runner->allEventData->eventPool)
        if (event && event->eventDefaultSet.roleID + event->eventDefaultSet.roleName == role) {
            found = event;
            break;
        }
    if (!found) {
        check.Fail("no role is named " + Quoted(role) + " (roleID and roleName of an event)");
        return;
    }
    // "Hide" in both fields is a reserved place that needs no object, so it has to be let through
    // before the search.
    if (place == "Hide_Hide") return;
    // The object must have the right name and also show this very record, compared by pointer; an
    // object of that name showing another event does not count.
    for (const ViewCtrl::DialogSet* set : check.index.eventObjects)
        if (set->eventData == found && set->Object()->name == place) return;
    check.Fail("the role " + Quoted(role) + " has no object named " + Quoted(place) +
               " to stand at");
}

// Checks the form of the line only: no pool is searched, so a task that does not exist is not
// reported here.
void CheckTask(const LineCheck& check, const LineFields& fields) {
    const auto& s = check.index.signs;
    const std::string word = fields.Text(1);
    if (word != s.toGoingOnTask) {
        check.Fail("任务 takes " + s.toGoingOnTask + ", not " + Quoted(word));
        return;
    }
    // The value is not used. The call is kept for the read itself, as the field readers signal a
    // line they cannot read by throwing BadLine.
    fields.Text(2);
}

// Unlike items, achievements are matched by their whole id, so part of an id is not enough. Null
// entries in the pool are skipped.
void CheckAchievement(const LineCheck& check, const LineFields& fields) {
    const std::string id = fields.Text(1);
    const ViewCtrl::DialogCtrl* runner = check.index.runner;
    if (!NeedRunnerPool(check, runner ? runner->taskPoolData : nullptr, "taskPoolData")) return;
    for (const Model::TaskDataSo* task : runner->taskPoolData->allAchievement)
        if (task && task->taskDefaultSet.taskID == id) return;
    check.Fail("no achievement has the id " + Quoted(id));
}

// Follows the same pattern as the achievement check, with the badge pool and an exact badgeID.
void CheckBadge(const LineCheck& check, const LineFields& fields) {
    const std::string id = fields.Text(1);
    const ViewCtrl::DialogCtrl* runner = check.index.runner;
    if (!NeedRunnerPool(check, runner ? runner->badgePoolData : nullptr, "badgePoolData")) return;
    for (const Model::BadgeDataSo* badge : runner->badgePoolData->allBadges)
        if (badge && badge->badgeDefaultSet.badgeID == id) return;
    check.Fail("no badge has the id " + Quoted(id));
}

// Narrows the pool down to exactly one game before looking at how that game ends. No match or
// several matches stop the check, because there is then no single game whose ending could be
// tested.
void CheckMiniGame(const LineCheck& check, const LineFields& fields) {
    using ViewCtrl::MiniGames::MiniGameBase;
    const std::string fragment = fields.Text(1);
    if (!check.index.miniGames) {
        check.Fail("the scene has no MiniGameCtrl with the mini-game pool");
        return;
    }
    std::vector<const Engine::SceneObject*> matches;
    std::vector<std::string> names;
    // The fragment may stand anywhere in the name and case matters: "Puzzle" fits both "PuzzleA"
    // and "BigPuzzle". Entries that refer to no object are skipped.
    for (const Engine::ObjectRef& entry : check.index.miniGames->miniGamePool)
        if (const Engine::SceneObject* game = entry.Get();
            game && game->name.find(fragment) != std::string::npos) {
            matches.push_back(game);
            names.push_back(game->name);
        }
    if (matches.empty()) {
        check.Fail("no mini-game of the pool has " + Quoted(fragment) + " in its name");
        return;
    }
    if (matches.size() > 1) {
        check.Fail(Quoted(fragment) + " is part of the names of " + Names(names) +
                   "; the game starts the first: write more of the name");
        return;
    }
    // Searches below the template's root too, so the component may sit on a child.
    const auto* game = matches.front()->GetComponentInChildren<MiniGameBase>(true);
    if (!game) {
        check.Fail(matches.front()->name + " has no mini-game component to hand the story back");
        return;
    }
    // A game that returns to the event that started it continues in this script.
    const ViewCtrl::MiniGames::GameEnd end = game->FixedEnd();
    // The section is optional and is tested before it is read. Other return forms are not checked
    // here, since their section would not be one of this script.
    if (end.form == ViewCtrl::MiniGames::ReturnForm::当前事件 && end.section)
        check.NeedSection(*end.section, matches.front()->name + ", when won,");
}

}  // namespace

// Must list the same words as the switch in CheckInventoryCommand: a word added only here would be
// claimed as an inventory command and then fall into that switch's default, unchecked.
bool IsInventoryCommand(CommandWord word) {
    switch (word) {
        case CommandWord::道具:
        case CommandWord::角色:
        case CommandWord::任务:
        case CommandWord::成就:
        case CommandWord::徽章:
        case CommandWord::小游戏:
            return true;
        default:
            return false;
    }
}

// Passes the line to the check for its word. Any other word returns without a report, so callers
// should ask IsInventoryCommand first.
void CheckInventoryCommand(const LineCheck& check, CommandWord word, const LineFields& fields) {
    switch (word) {
        case CommandWord::道具:
            return CheckItem(check, fields);
        case CommandWord::角色:
            return CheckRole(check, fields);
        case CommandWord::任务:
            return CheckTask(check, fields);
        case CommandWord::成就:
            return CheckAchievement(check, fields);
        case CommandWord::徽章:
            return CheckBadge(check, fields);
        case CommandWord::小游戏:
            return CheckMiniGame(check, fields);
        default:
            return;
    }
}

}  // namespace Content
