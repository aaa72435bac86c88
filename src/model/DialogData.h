#pragma once
// The dialog exchange record: the dialog runner writes what is to be shown into its
// five parts and the boxes fill themselves from it. It is never saved.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "model/ItemData.h"
#include "model/TaskData.h"

namespace Model {

// The line being shown in the dialog box.
struct DialogBoxData {
    BB_RECORD(DialogBoxData)

    Engine::Sprite* dialogPosture = nullptr;      // current speaker; none hides the picture
    std::vector<std::string> dialogCurrentLines;  // lines of the section being played
    std::string dialogSentence;                   // current line as the box's rich text
    std::string talkRoleName;                     // current speaker; empty when none is named
};

// What the item box shows, and where the event goes once an item is presented.
struct DialogItemData {
    BB_RECORD(DialogItemData)

    ItemDataSo* selectedItem = nullptr;  // the item the player is asked to present
    std::string itemHint;                // "道具" when received, "使用" when used up
    Engine::Sprite* itemIcon = nullptr;
    std::string itemName;
    int rightBranch = 0;  // event step when the expected item is presented
    int wrongBranch = 0;  // event step for another item or giving up
};

// The achievement just finished, for the achievement box.
struct DialogAchievementData {
    BB_RECORD(DialogAchievementData)

    TaskDataSo* achievement = nullptr;
};

// The offered choices; `dialogJumpIndex[i]` is the jump value of `dialogSelections[i]`.
struct DialogSelectionData {
    BB_RECORD(DialogSelectionData)

    std::vector<std::string> dialogSelections;
    std::vector<int> dialogJumpIndex;
};

// Authored slots; nothing uses them.
struct DialogTaskData {
    BB_RECORD(DialogTaskData)

    TaskDataSo* task = nullptr;
    std::string taskTitle;
};

// The one exchange record of the game.
class DialogDataSo : public Engine::Asset {
    BB_RECORD(DialogDataSo)
    static constexpr std::string_view kTypeName = "DialogDataSo";
    using Engine::Asset::Asset;

    DialogBoxData dialogBoxData;
    DialogItemData dialogItemData;
    DialogAchievementData dialogAchievementData;
    DialogSelectionData dialogSelectionData;
    DialogTaskData dialogTaskData;
};

}  // namespace Model
