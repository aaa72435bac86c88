#pragma once
// SaveLoad: writes the saved halves of the story records to the data folder P and
// reads them back (a continue), and sets them back to their authored start values (a
// new game). The single instance of its type; it has no per-frame work.
//
// Files (s = slot in decimal; the game uses slot 0):
//   P/Event<s>/<event asset name>.json   indented   EventSaveData
//   P/Item<s>/<item asset name>.json     compact    ItemSaveData
//   P/Task.json                          plain text the task panel's sentence; also
//                                                   marks that a saved game exists
//   P/Trigger<s>.json                    indented   TriggerSaveData
//   P/Badge<s>/<badgeID>.json            indented   BadgeSaveData
//   P/Achievement/<taskID>.json          indented   TaskSaveData of achievements
//   P/ToDo<s>/<taskID>.json              indented   TaskSaveData of to-dos
//   P/Player.json                        indented   PlayerProfile
//
// A save is all or nothing: SaveData writes its files as one batch, and a save killed
// at any moment continues from the last whole one (SaveFiles.h). A file that already
// holds the same bytes is left alone. A missing file keeps the record's state in
// memory; so does a file that cannot be read, is too big for its kind or does not read
// as the record, which is also logged. Values a file holds out of range (a section
// before the script's first or past its last, a trigger step beyond kStepLimit) are
// put right with a log line, the rest of the file kept. A record whose name cannot name a file
// (empty, ".", "..", or holding
// '/' or '\\') is logged and skipped, so nothing is written outside P.
//
// Sections: save and load - new-game reset (SaveLoadReset.cpp).

#include "core/SingleTon.h"
#include "model/DataBase.h"
#include "save/PlayerProfile.h"

namespace Utility {

namespace SaveFiles {
class Batch;
}

class SaveLoad : public SingleTon<SaveLoad> {
    BB_COMPONENT(SaveLoad)
  public:
    Model::AllDataBaseSo* dataBaseData = nullptr;  // root of the records (content)
    bool resetBaseData = false;                    // authored switch; nothing reads it
    PlayerProfile playerProfile;                   // the name and sex the player entered

    // ---- save and load
    // SaveEvents, SaveBackPackItems, SaveTask, SaveTrigger, SaveBadge, then the player
    // profile, all with `slot`.
    void SaveData(int slot);
    // The map animations as authored (ResetMapPictures), then events, items (and the
    // backpack), task text, triggers, then updateItemInterface, updateEvents and the
    // loaded map, then badges, achievements and the player profile.
    void LoadData(int slot);
    void SaveEvents(int slot);
    void LoadEvents(int slot);
    // Loading also rebuilds the backpack from the item states and redraws it.
    void SaveBackPackItems(int slot);
    void LoadBackPackItems(int slot);
    // The task panel's text; without a TaskUICtrl (or its taskBox) logs and skips.
    // The slot does not enter the file name.
    void SaveTask(int slot);
    void LoadTask(int slot);
    // Loading adds, at step 0, every trigger of the authored id list the file lacks.
    void SaveTrigger(int slot);
    void LoadTrigger(int slot);
    void SaveBadge(int slot);
    void LoadBadges(int slot);
    void SaveAchievements();
    void LoadAchievement();
    void SaveToDoList(int slot);
    void LoadToDoList(int slot);
    void SavePlayer();
    void LoadPlayer();

    // The story is finished: its game is no longer one to continue. Removes slot 0's files
    // (Task.json, whose presence marks a saved game, Trigger0.json, Event0, Item0, Badge0,
    // ToDo0), so the main menu's 继续 hides and nothing of the finished story is loaded
    // again; the achievements and the player's name stay.
    void ForgetSavedGame();

    // ---- new-game reset: memory only, no file is touched
    // The eight resets below, in this order.
    void ResetSoData();
    // The objects the "动画" command shows and hides back to their authored active
    // flags (MapViewCtrl), when the scene has maps. A continue does this too.
    void ResetMapPictures();
    // Every event back to its authored start, then gameReset.
    void ResetEventData();
    // The backpack emptied and redrawn, then every item not obtained.
    void ResetItemData();
    // To-dos to Idle and stack 0, achievements to Idle; nothing without a task pool.
    void ResetTaskData();
    // The dialog runner's exchange record and position, when there is a runner.
    void ResetDialogData();
    // One trigger per authored id, in order, at step 0.
    void ResetTriggerData();
    // Every badge not earned.
    void ResetBadgeData();
    // The player profile empty: no name, no sex.
    void ResetPlayerData();

  protected:
    void Awake() override;

  private:
    // The pools, or none (logged once per operation) without dataBaseData.
    Model::DataBase* Data(const char* operation) const;
    // Runs `put` with the batch of the save in progress (SaveData), or with one of its
    // own that it then writes: a save is all or nothing.
    template <class Put>
    void InBatch(Put&& put);

    SaveFiles::Batch* batch_ = nullptr;  // the batch of SaveData while it runs
};

}  // namespace Utility
