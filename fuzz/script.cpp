// The dialog script language: the input is one event's script. It is cut into
// sections and lines and classified as the runner does, then the runner plays its
// first section in a bare scene (no maps, no boxes: commands that need them say so in
// the log and go on) for at most a few thousand frames, tapping through choices.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/DialogSpecialSigns.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ScriptSyntax.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "model/DialogData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string script(reinterpret_cast<const char*>(data), size);
    if (!Engine::Utf8::IsValid(script)) return 0;  // the loader refuses such scripts
    Engine::LogCapture quiet;                      // the log is not the fuzzer's to read

    ViewCtrl::DialogSpecialSigns signs;
    for (const std::string& section : ViewCtrl::ScriptSyntax::CutSections(script, U'|'))
        for (const std::string& line : ViewCtrl::ScriptSyntax::LoadSectionLines(section)) {
            (void)ViewCtrl::ScriptSyntax::ClassifyLine(line, signs);
            (void)ViewCtrl::ScriptSyntax::RecognizeCommand(line, signs);
            for (int i = 0, n = ViewCtrl::ScriptSyntax::FieldCount(line); i < n && i < 16; ++i)
                if (auto field = ViewCtrl::ScriptSyntax::Field(line, i))
                    (void)ViewCtrl::ScriptSyntax::ReadNumber(*field);
        }

    System::GameEvents::ClearAll();
    Engine::Input::Reset();
    {
        Engine::Scene scene;
        Model::DialogDataSo dialogData("DialogData");
        scene.BeginLoad();
        scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        auto* parts = scene.CreateObject("UIParts")->AddComponent<ViewCtrl::UIParts>();
        parts->uIpartsGameObject = {scene.CreateObject("DialogUI"), scene.CreateObject("TaskView"),
                                    scene.CreateObject("BadgeUI")};
        auto* runner = scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
        runner->dialogData = &dialogData;
        runner->clickInternalCdMax = 0;
        scene.EndLoad();

        int owner = 0;
        System::GameEvents::updateDialogBox.SubscribeCallable(
            &owner, std::function<void()>([&] { runner->Run().isPopOutComplete = true; }));
        System::GameEvents::forceClickDialog.SubscribeCallable(
            &owner, std::function<void()>([&] { runner->Run().isPopOutComplete = true; }));

        System::GameEvents::gameChangeState.Raise(System::GameStates::Dialog);
        std::optional<std::string> first = ViewCtrl::ScriptSyntax::SectionAt(script, 0, U'|');
        runner->Run().currentEventContent = first.value_or("");
        runner->ForcedContinueDialog();
        runner->Run().skipping = true;
        for (int frame = 0;
             frame < 3000 && System::GameManager::Instance() &&
             System::GameManager::Instance()->gameState == System::GameStates::Dialog;
             ++frame)
            scene.Step(1.0f / 60);
    }
    System::GameEvents::ClearAll();
    return 0;
}
