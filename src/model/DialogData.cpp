/*
 * Describes the dialog exchange record to the engine's type builder. The five parts are described
 * one by one, then the asset names them as nested fields, so a new member of a part belongs in
 * that part's function and a new part needs a line in the asset's function as well.
 */
#include "model/DialogData.h"

namespace Model {

void DialogBoxData::Describe(Engine::TypeBuilder<DialogBoxData>& b) {
    b.Field("dialogPosture", &DialogBoxData::dialogPosture);
    b.Field("dialogCurrentLines", &DialogBoxData::dialogCurrentLines);
    b.Field("dialogSentence", &DialogBoxData::dialogSentence);
    b.Field("talkRoleName", &DialogBoxData::talkRoleName);
}

void DialogItemData::Describe(Engine::TypeBuilder<DialogItemData>& b) {
    b.Field("selectedItem", &DialogItemData::selectedItem);
    b.Field("itemHint", &DialogItemData::itemHint);
    b.Field("itemIcon", &DialogItemData::itemIcon);
    b.Field("itemName", &DialogItemData::itemName);
    b.Field("rightBranch", &DialogItemData::rightBranch);
    b.Field("wrongBranch", &DialogItemData::wrongBranch);
}

void DialogAchievementData::Describe(Engine::TypeBuilder<DialogAchievementData>& b) {
    b.Field("achievement", &DialogAchievementData::achievement);
}

// Two parallel lists described as separate fields, so nothing here keeps their lengths equal.
// Whoever fills one must fill the other: with three choices, the third uses index 2 in both.
void DialogSelectionData::Describe(Engine::TypeBuilder<DialogSelectionData>& b) {
    b.Field("dialogSelections", &DialogSelectionData::dialogSelections);
    b.Field("dialogJumpIndex", &DialogSelectionData::dialogJumpIndex);
}

void DialogTaskData::Describe(Engine::TypeBuilder<DialogTaskData>& b) {
    b.Field("task", &DialogTaskData::task);
    b.Field("taskTitle", &DialogTaskData::taskTitle);
}

void DialogDataSo::Describe(Engine::TypeBuilder<DialogDataSo>& b) {
    b.Field("dialogBoxData", &DialogDataSo::dialogBoxData);
    b.Field("dialogItemData", &DialogDataSo::dialogItemData);
    b.Field("dialogAchievementData", &DialogDataSo::dialogAchievementData);
    b.Field("dialogSelectionData", &DialogDataSo::dialogSelectionData);
    b.Field("dialogTaskData", &DialogDataSo::dialogTaskData);
}

}  // namespace Model
