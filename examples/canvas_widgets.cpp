// A canvas with an image, a rich text and a grid of slots.
#include <cstdio>

#include "engine/Canvas.h"
#include "engine/DrawScene.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UIRect.h"

// Lays out a dialog box and a grid of six slots on one canvas, draws a single frame and prints the
// measured results. The step comes before the drawing and the printing, so both work on a scene
// that has been through a frame.
int main() {
    Engine::Scene scene;
    Engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();

    Engine::SceneObject* box = scene.CreateObject("DialogBox", canvas);
    box->localPosition = {960, 160, 0};  // canvas pixels, y up
    auto* rect = box->AddComponent<Engine::UIRect>();
    rect->width = 1600;
    rect->height = 260;
    box->AddComponent<Engine::Image>()->color = {1, 1, 1, 0.9f};
    auto* text = box->AddComponent<Engine::Text>();
    text->text = "小熊要去打<color=red>痛痛虫</color>了，带上<color=#58E4FF>勇气</color>！";
    text->fontSize = 48;
    text->lineSpacing = 1.2f;

    Engine::SceneObject* slots = scene.CreateObject("Slots", canvas);
    slots->localPosition = {960, 700, 0};
    // The width sets how many cells fit a row: four cells and three gaps take 4 * 160 + 3 * 20 =
    // 700, an exact fit, while a fifth would need 880.
    slots->AddComponent<Engine::UIRect>()->width = 700;
    auto* grid = slots->AddComponent<Engine::GridLayout>();
    grid->cellSize = {160, 160};
    grid->spacing = {20, 20};
    for (int i = 0; i < 6; ++i) scene.CreateObject("Slot", slots)->AddComponent<Engine::Image>();

    scene.Step(1.0f / 60);
    Engine::DrawScene(scene);
    // Child counts from 0, so slot 4 is the fifth slot, the first one of the second row.
    std::printf("the text needs %.0f px; %d slots to a row; slot 4 at (%.0f, %.0f)\n",
                text->PreferredHeight(), grid->ColumnCount(), slots->Child(4)->WorldPosition().x,
                slots->Child(4)->WorldPosition().y);
}
