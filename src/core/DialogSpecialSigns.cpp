// The special characters and keywords of the dialog scripts, as the scene stores them.

#include "core/DialogSpecialSigns.h"

namespace ViewCtrl {

// Pairs each text key with a pointer to the member spelled the same way. No value is set here: the
// defaults come from the member initialisers in the header. The compiler checks the pointer but
// not the string, so renaming a member leaves its key behind, and changing a key changes the name
// the scene data must use.
void DialogSpecialSigns::Describe(Engine::TypeBuilder<DialogSpecialSigns>& b) {
    // The five signs are char32_t rather than std::string, so each holds exactly one code point,
    // and a sign of two characters cannot be stored.
    b.Field("splitChar", &DialogSpecialSigns::splitChar);
    b.Field("actionChar", &DialogSpecialSigns::actionChar);
    b.Field("selectionChar", &DialogSpecialSigns::selectionChar);
    b.Field("nameChar", &DialogSpecialSigns::nameChar);
    b.Field("commentChar", &DialogSpecialSigns::commentChar);
    // From here on the members are std::string, so a word may have any length.
    b.Field("paraWord", &DialogSpecialSigns::paraWord);
    b.Field("paraContinueWord", &DialogSpecialSigns::paraContinueWord);
    b.Field("toExploreWord", &DialogSpecialSigns::toExploreWord);
    b.Field("toMainWord", &DialogSpecialSigns::toMainWord);
    // Shares its default "姓名" with theName further down. They are separate members under separate
    // keys, so changing one leaves the other as it was.
    b.Field("idWord", &DialogSpecialSigns::idWord);
    b.Field("playerWord", &DialogSpecialSigns::playerWord);
    b.Field("toInputName", &DialogSpecialSigns::toInputName);
    b.Field("toInputSex", &DialogSpecialSigns::toInputSex);
    b.Field("sceneChangeWord", &DialogSpecialSigns::sceneChangeWord);
    b.Field("eventWord", &DialogSpecialSigns::eventWord);
    b.Field("toEnableWord", &DialogSpecialSigns::toEnableWord);
    b.Field("toDisableWord", &DialogSpecialSigns::toDisableWord);
    b.Field("toEventIndex", &DialogSpecialSigns::toEventIndex);
    b.Field("toEventImage", &DialogSpecialSigns::toEventImage);
    b.Field("toAutoTrigger", &DialogSpecialSigns::toAutoTrigger);
    b.Field("toManualTrigger", &DialogSpecialSigns::toManualTrigger);
    b.Field("triggerWord", &DialogSpecialSigns::triggerWord);
    b.Field("conditionWord", &DialogSpecialSigns::conditionWord);
    b.Field("animeWord", &DialogSpecialSigns::animeWord);
    b.Field("illustrationWord", &DialogSpecialSigns::illustrationWord);
    // Defaults to "开始", as toGoingOnTask does. Such a word has no meaning alone: the command word
    // before it, illustrationWord or taskWord, decides which of the two applies.
    b.Field("startIllustrationWord", &DialogSpecialSigns::startIllustrationWord);
    b.Field("endIllustrationWord", &DialogSpecialSigns::endIllustrationWord);
    b.Field("itemWord", &DialogSpecialSigns::itemWord);
    // The defaults "更新", "出示" and "包含" of the item words return in toRoleDataShowWord,
    // toRoleDataWord and toTeamContainMember, so code that looks a member up by its text would
    // find two candidates.
    b.Field("toItemShowWord", &DialogSpecialSigns::toItemShowWord);
    b.Field("toItemUseWord", &DialogSpecialSigns::toItemUseWord);
    b.Field("toItemDataWord", &DialogSpecialSigns::toItemDataWord);
    b.Field("toItemContainWord", &DialogSpecialSigns::toItemContainWord);
    b.Field("roleWord", &DialogSpecialSigns::roleWord);
    b.Field("toRoleMoveWord", &DialogSpecialSigns::toRoleMoveWord);
    b.Field("taskWord", &DialogSpecialSigns::taskWord);
    b.Field("toGoingOnTask", &DialogSpecialSigns::toGoingOnTask);
    b.Field("achievementWord", &DialogSpecialSigns::achievementWord);
    b.Field("badgeWord", &DialogSpecialSigns::badgeWord);
    b.Field("miniGameWord", &DialogSpecialSigns::miniGameWord);
    b.Field("switchScreenWord", &DialogSpecialSigns::switchScreenWord);
    b.Field("toBlackScreen", &DialogSpecialSigns::toBlackScreen);
    b.Field("toBackScreen", &DialogSpecialSigns::toBackScreen);
    b.Field("UIWord", &DialogSpecialSigns::UIWord);
    b.Field("toOpen", &DialogSpecialSigns::toOpen);
    b.Field("toEnd", &DialogSpecialSigns::toEnd);
    // From emoWord to the end come the words no command reads. They are registered like the
    // others, so they keep their keys although changing them does not alter how a script runs.
    b.Field("emoWord", &DialogSpecialSigns::emoWord);
    b.Field("timeWord", &DialogSpecialSigns::timeWord);
    b.Field("rollPointWord", &DialogSpecialSigns::rollPointWord);
    b.Field("toRoleDataWord", &DialogSpecialSigns::toRoleDataWord);
    b.Field("toRoleDataShowWord", &DialogSpecialSigns::toRoleDataShowWord);
    b.Field("toRoleDataAddPointWord", &DialogSpecialSigns::toRoleDataAddPointWord);
    b.Field("toShowPoint", &DialogSpecialSigns::toShowPoint);
    b.Field("teamWord", &DialogSpecialSigns::teamWord);
    b.Field("toTeamContainMember", &DialogSpecialSigns::toTeamContainMember);
    b.Field("toJoinTeam", &DialogSpecialSigns::toJoinTeam);
    b.Field("toLeaveTeam", &DialogSpecialSigns::toLeaveTeam);
    b.Field("toFinishTask", &DialogSpecialSigns::toFinishTask);
    b.Field("toTaskTeamDialog", &DialogSpecialSigns::toTaskTeamDialog);
    b.Field("inputWord", &DialogSpecialSigns::inputWord);
    b.Field("theName", &DialogSpecialSigns::theName);
    b.Field("theSex", &DialogSpecialSigns::theSex);
    b.Field("gameWord", &DialogSpecialSigns::gameWord);
    b.Field("toGameState", &DialogSpecialSigns::toGameState);
}

}  // namespace ViewCtrl
