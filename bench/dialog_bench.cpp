// The dialog runner reading and presenting 100,000 lines in skip mode, headless and
// without drawing: speaker commands, narration and spoken lines with colour marks.
// The tap cool-down is set to 0 so the figure is the runner's work, not the 0.3 s
// waits; the bench plays the dialog box's part (narration is whole at once, a spoken
// line completes when the runner forces it).

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "model/DialogData.h"

namespace {

constexpr int kLines = 100000;

std::string Script() {
    std::string script;
    for (int i = 0; i < kLines / 4; ++i)
        script += ">姓名_小熊\n今天[打针]不怕【痛痛虫】！\n>姓名_\n护士姐姐轻轻地笑了。\n";
    return script;
}

void BM_RunnerReads100000LinesInSkipMode(benchmark::State& state) {
    System::GameEvents::ClearAll();
    Engine::Input::Reset();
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
    System::GameEvents::updateDialogBox.SubscribeCallable(&owner, std::function<void()>([&] {
        runner->Run().isPopOutComplete = dialogData.dialogBoxData.talkRoleName.empty();
    }));
    System::GameEvents::forceClickDialog.SubscribeCallable(
        &owner, std::function<void()>([&] { runner->Run().isPopOutComplete = true; }));

    const std::string script = Script();
    std::int64_t lines = 0;
    for (auto _ : state) {
        System::GameEvents::gameChangeState.Raise(System::GameStates::Dialog);
        runner->Run().currentEventContent = script;
        runner->ForcedContinueDialog();
        runner->Run().skipping = true;
        while (System::GameManager::Instance()->gameState == System::GameStates::Dialog)
            scene.Step(1.0f / 60);
        lines += kLines;
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
    System::GameEvents::ClearAll();
}
BENCHMARK(BM_RunnerReads100000LinesInSkipMode)->Unit(benchmark::kMillisecond);

}  // namespace
