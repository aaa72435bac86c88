/*
 * Swaps the start notice for the ordinary exit control once the player agrees, skipping an object
 * that is not set, and lets Quit pass its own label to QuitThroughGameManager.
 */
#include "ui/PrivacyInf.h"

#include "engine/SceneObject.h"
#include "ui/ExitUICtrl.h"

void PrivacyInf::Describe(Engine::TypeBuilder<PrivacyInf>& b) {
    b.Field("firstAgreeObj", &PrivacyInf::firstAgreeObj);
    b.Field("normalExit", &PrivacyInf::normalExit);
    b.Operation("FirstAgree", &PrivacyInf::FirstAgree);
    b.Operation("Quit", &PrivacyInf::Quit);
}

void PrivacyInf::FirstAgree() {
    Object()->SetActive(false);
    if (firstAgreeObj) firstAgreeObj->SetActive(false);
    if (normalExit) normalExit->SetActive(true);
}

void PrivacyInf::Quit() {
    QuitThroughGameManager("PrivacyInf.Quit");
}
