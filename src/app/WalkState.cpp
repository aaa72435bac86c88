/*
 * Copies the story's state out of the running game as text and puts it back, along with what lies
 * outside the records: data files, backpack slot, map button and random numbers. Capture and
 * restore share the same selectors and the same compact JSON, so a kept text can be compared
 * directly with what a record would write now. The state goes back before the context, because the
 * slot and the button have to be set after the state's refreshes have run.
 */
#include "app/WalkState.h"

#include <sstream>

#include "app/WalkSession.h"
#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "core/ITaskBoard.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "save/SaveJson.h"
#include "save/SaveLoad.h"
#include "world/ItemViewCtrl.h"
#include "world/MapViewCtrl.h"

namespace App {

namespace fs = std::filesystem;
using Utility::JsonForm;
using Utility::SaveJson;

namespace {

constexpr const char* kWholeMap = "s07";

// Null while there is no save system or it has no data yet; callers then leave the records alone.
Model::DataBase* Records() {
    Utility::SaveLoad* saves = Utility::SaveLoad::Instance();
    return saves && saves->dataBaseData ? &saves->dataBaseData->dataBase : nullptr;
}

template <class Record, class HalfOf>
std::vector<std::string> WriteEach(const std::vector<Record*>& pool, HalfOf half) {
    std::vector<std::string> texts;
    // A null record still takes a place, as an empty text, because ReadEach pairs texts and
    // records by index. The pools must therefore keep their order between capture and restore.
    for (Record* r : pool) texts.push_back(r ? SaveJson::Write(half(*r), JsonForm::Compact) : "");
    return texts;
}

// A record that already writes as its text is left as it is: most records do not change
// from one state to the next, and writing one costs a fraction of reading it.
template <class Record, class HalfOf>
void ReadEach(const std::vector<Record*>& pool, const std::vector<std::string>& texts,
              HalfOf half) {
    // Stops at the shorter of the two lists, so a pool that was missing at capture, and so gave no
    // texts, changes nothing here.
    for (std::size_t i = 0; i < pool.size() && i < texts.size(); ++i)
        if (pool[i] && SaveJson::Write(half(*pool[i]), JsonForm::Compact) != texts[i])
            SaveJson::Read(texts[i], half(*pool[i]));
}
// The selectors return a reference, so one serves both ways. By value, a restore would fill a copy
// and not the record.
auto EventHalf = [](Model::EventDataSo & e) -> auto& {
    return e.eventSaveData;
};
auto ItemHalf = [](Model::ItemDataSo & i) -> auto& {
    return i.itemSaveData;
};
auto TaskHalf = [](Model::TaskDataSo & t) -> auto& {
    return t.taskSaveData;
};
auto BadgeHalf = [](Model::BadgeDataSo & b) -> auto& {
    return b.badgeSaveData;
};

// The first active map in the list's order, or an empty name when none is shown.
std::string ShownMap() {
    ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance();
    if (!maps) return "";
    for (const Engine::ObjectRef& map : maps->maps)
        if (map && map->activeInHierarchy()) return map->name;
    return "";
}

Engine::Text* ToDoText() {
    System::ITaskBoard* board = System::TaskBoard();
    return board ? board->TaskText() : nullptr;
}

}  // namespace

// Lists come in a fixed order, each on a new line with ';' after each entry, so items a and b give
// "a;b;". The context is left out on purpose of this key: two moments that differ only in their
// files, slot or random numbers count as one state.
std::string WalkState::Key() const {
    std::string key = "map " + map + "\nto-do " + toDo + "\nplayer " + player + "\n" + triggers;
    for (const auto* list : {&events, &items, &toDos, &achievements, &badges}) {
        key += "\n";
        for (const std::string& text : *list) key += text + ";";
    }
    return key;
}

// The game is read through its process-wide instances, not through the session. A part that does
// not exist leaves its field empty.
WalkState CaptureState(WalkSession&) {
    WalkState state;
    if (Model::DataBase* data = Records()) {
        if (data->eventPoolData)
            state.events = WriteEach(data->eventPoolData->eventPool, EventHalf);
        if (data->backPackItemPoolData)
            state.items = WriteEach(data->backPackItemPoolData->itemDataPool, ItemHalf);
        if (data->taskPoolData) {
            state.toDos = WriteEach(data->taskPoolData->allToDoList, TaskHalf);
            state.achievements = WriteEach(data->taskPoolData->allAchievement, TaskHalf);
        }
        if (data->allBadgeData) state.badges = WriteEach(data->allBadgeData->allBadges, BadgeHalf);
        if (data->allTriggerData)
            state.triggers = SaveJson::Write(data->allTriggerData->allTriggers, JsonForm::Compact);
    }
    if (Utility::SaveLoad* saves = Utility::SaveLoad::Instance())
        state.player = SaveJson::Write(saves->playerProfile, JsonForm::Compact);
    if (Engine::Text* text = ToDoText()) state.toDo = text->text;
    state.map = ShownMap();
    return state;
}

void RestoreState(WalkSession&, const WalkState& state) {
    // Stopped before the records change, so that a dialog left over from the last play does not
    // run on over the restored state.
    if (System::IDialog* dialog = System::Dialog()) dialog->Reset();
    // As a continue does: Explore first, then the records, then the refreshes.
    System::GameEvents::gameChangeState.Raise(System::GameStates::Explore);
    if (Model::DataBase* data = Records()) {
        if (data->eventPoolData) ReadEach(data->eventPoolData->eventPool, state.events, EventHalf);
        if (Model::ItemPoolSo* items = data->backPackItemPoolData) {
            ReadEach(items->itemDataPool, state.items, ItemHalf);
            // Has to follow the read above, since the backpack is rebuilt from the item records.
            ViewCtrl::ItemViewCtrl::SetHasItems(*items);
        }
        if (data->taskPoolData) {
            ReadEach(data->taskPoolData->allToDoList, state.toDos, TaskHalf);
            ReadEach(data->taskPoolData->allAchievement, state.achievements, TaskHalf);
        }
        if (data->allBadgeData) ReadEach(data->allBadgeData->allBadges, state.badges, BadgeHalf);
        if (data->allTriggerData) SaveJson::Read(state.triggers, data->allTriggerData->allTriggers);
    }
    if (Utility::SaveLoad* saves = Utility::SaveLoad::Instance())
        SaveJson::Read(state.player, saves->playerProfile);
    if (Engine::Text* text = ToDoText()) text->text = state.toDo;
    // Raised only now, with records, profile and to-do text all back, so that listeners do not see
    // a mix of two states.
    System::GameEvents::updateItemInterface.Raise();
    System::GameEvents::updateEvents.Raise();
    if (ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance()) {
        maps->ShowTheLoadedMap();
        // The whole map is opened from the map the current-map trigger names.
        if (state.map == kWholeMap && ShownMap() != kWholeMap) maps->MapChange();
    }
}

// ---- the data folder and the slot ---------------------------------------------------

WalkContext CaptureContext(WalkSession& game) {
    WalkContext context;
    std::error_code ec;
    // The walk uses error codes and ends at the first error, keeping the files found so far. Only
    // regular files are kept, so an empty folder is not part of a context. Keys use forward
    // slashes, as in "a/b.json".
    for (fs::recursive_directory_iterator it(game.DataFolder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path relative = it->path().lexically_relative(game.DataFolder());
        if (std::optional<std::string> bytes = game.ReadDataFile(relative))
            context.files[relative.generic_string()] = std::move(*bytes);
    }
    if (ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance())
        context.shownItem = backpack->currentItemI;
    if (ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance())
        context.mapButton = maps->goToMap && maps->goToMap->activeSelf();
    std::ostringstream random;
    random << Engine::Random::Generator();
    context.random = random.str();
    return context;
}

void RestoreContext(WalkSession& game, const WalkContext& context,
                    const WalkContext::Files& onDisk) {
    // The folder itself is not looked at: `onDisk` must already be true to it. With a=1, b=2 on
    // disk and b=3, c=4 wanted, a is removed and b and c are written; a file with equal bytes is
    // not touched, and equal maps skip the disk altogether.
    if (onDisk != context.files) {
        std::error_code ec;
        for (const auto& [path, bytes] : onDisk)
            if (!context.files.count(path)) fs::remove(game.DataFolder() / path, ec);
        for (const auto& [path, bytes] : context.files) {
            auto found = onDisk.find(path);
            if (found == onDisk.end() || found->second != bytes)
                if (auto failed = Engine::AtomicWrite(game.DataFolder() / path, bytes))
                    Engine::Log::Write("walk: " + *failed);
        }
    }
    if (ViewCtrl::ItemViewCtrl* backpack = ViewCtrl::ItemViewCtrl::Instance()) {
        // The index goes in first, because the panel update draws from it.
        backpack->currentItemI = context.shownItem;
        backpack->UpdateItemPanel();
    }
    // Shown by a script or by a continue, never saved: it follows the route, not the state.
    if (ViewCtrl::MapViewCtrl* maps = ViewCtrl::MapViewCtrl::Instance(); maps && maps->goToMap)
        maps->goToMap->SetActive(context.mapButton);
    if (!context.random.empty()) {
        std::istringstream random(context.random);
        // Reads back the text that CaptureContext streamed out, so the next draw is the one that
        // would have followed the capture.
        random >> Engine::Random::Generator();
    }
}

}  // namespace App
