// One frame of the laser game (game 14) with many pain-bug cells alive: the shipped game
// from content/, its cells split down to the last generation (32 cells from its two, or
// more from extra starting cells), every cell wandering and the frame checking for a win.
// The frame step of the whole scene is measured, so it also holds the rest of the UI.
// Goal: under 1 ms of logic a frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/ContentPack.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGame14Therapy.h"
#include "minigames/MiniGameCtrl.h"
#include "minigames/Reproduce.h"

namespace {

using ViewCtrl::MiniGames::MiniGame14Therapy;
using ViewCtrl::MiniGames::Reproduce;

constexpr float kFrame = 1.0f / 60;

// Splits every cell of the frame that can still split, once; true when one did.
bool SplitAll(Engine::SceneObject& mask) {
    std::vector<Reproduce*> cells;
    for (const auto& child : mask.Children())
        if (auto* r = child->GetComponent<Reproduce>();
            r && !child->IsDestroying() && r->reproduceLevel < Reproduce::kLastLevel)
            cells.push_back(r);
    for (Reproduce* cell : cells) {
        const Engine::Vec3 at = cell->Object()->WorldPosition();
        Engine::Input::PointerMove({at.x + 2, at.y + 1});  // the halves fly a little apart
        cell->Reproduced();
    }
    return !cells.empty();
}

void BM_TherapyFrameWithManyCells(benchmark::State& state) {
    const int startingCells = static_cast<int>(state.range(0));
    std::unique_ptr<Content::ContentPack> pack;  // outlives the scene
    Engine::Scene scene;
    Content::Problems problems;
    pack = Content::LoadPack(std::string(BB_SOURCE_DIR) + "/content", scene, problems);
    if (!pack) {
        state.SkipWithError(problems.Report().c_str());
        return;
    }
    const Engine::SceneObject* tpl = nullptr;
    if (auto* pool = ViewCtrl::MiniGames::MiniGameCtrl::Instance())
        for (const Engine::ObjectRef& entry : pool->miniGamePool)
            if (entry && entry->name == "MiniGame14Therapy") tpl = entry.Get();
    if (!tpl) {
        state.SkipWithError("the content has no MiniGame14Therapy in its pool");
        return;
    }
    Engine::SceneObject* game = scene.Instantiate(*tpl, nullptr);
    game->SetActive(true);
    Engine::SceneObject* mask = game->Find("Mask");
    // More starting cells: copies of the first, spread over the frame.
    const Engine::SceneObject* first = mask->Child(0);
    for (int i = static_cast<int>(mask->ChildCount()); i < startingCells; ++i) {
        Engine::SceneObject* cell = scene.Instantiate(*first, mask);
        cell->name = "细胞" + std::to_string(i + 1);
        cell->SetWorldPosition({300.f + 130.f * static_cast<float>(i % 10),
                                200.f + 120.f * static_cast<float>(i / 10 % 5), 0});
    }
    scene.Step(kFrame);
    while (SplitAll(*mask)) scene.Step(kFrame);
    for (int i = 0; i < 120; ++i) scene.Step(kFrame);  // the halves land and wander
    const int cells = game->GetComponent<MiniGame14Therapy>()->CellsLeft();
    for (auto _ : state) scene.Step(kFrame);
    state.counters["cells"] = cells;
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_TherapyFrameWithManyCells)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
