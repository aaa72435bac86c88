/*
 * Draws one frame in two passes between BeginFrame and EndFrame. World items are first gathered
 * from the whole scene tree into one list, since sorting has to mix items from different branches;
 * canvas graphics need no list and are drawn as they are visited. Without a main camera the world
 * pass is skipped, but the canvases are still drawn.
 */
#include "engine/DrawScene.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"
#include "engine/TextLabel.h"

namespace Engine {
namespace {

// Exactly one pointer is set; it borrows from the scene for one frame.
struct WorldItem {
    int sortingOrder;
    SpriteDisplay* sprite;
    TextLabel* label;
};

// An inactive object ends the walk for its whole subtree. An object's own items go in before its
// children's.
void CollectWorld(SceneObject* o, std::vector<WorldItem>& out) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<SpriteDisplay*>(c.get()))
            out.push_back({s->sortingOrder, s, nullptr});
        else if (auto* l = dynamic_cast<TextLabel*>(c.get()))
            out.push_back({l->sortingOrder, nullptr, l});
    }
    for (auto& child : o->Children()) CollectWorld(child.get(), out);
}

}  // namespace

void DrawScene(const Scene& scene) {
    if (RenderBackend* renderer = Platform::Renderer()) DrawScene(scene, *renderer);
}

void DrawScene(const Scene& scene, RenderBackend& target) {
    RenderBackend* renderer = &target;
    Camera* camera = Camera::MainOf(scene);
    renderer->BeginFrame(camera ? camera->backgroundColor : Color::Black());

    if (camera) {
        std::vector<WorldItem> world;
        for (auto& root : scene.Roots()) CollectWorld(root.get(), world);
        // Stability keeps tree order among equals: A 1, B 0, C 1 draws as B, A, C.
        std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.sortingOrder < b.sortingOrder;
        });
        for (const WorldItem& item : world) {
            if (item.sprite)
                item.sprite->Draw(*renderer, *camera);
            else
                item.label->Draw(*renderer, *camera);
        }
    }

    for (Canvas* canvas : CanvasesInDrawOrder(scene))
        for (SceneObject* o : CanvasObjectsInDrawOrder(*canvas))
            for (auto& c : o->Components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->IsActiveAndEnabled()) continue;
                g->Draw(*renderer);
                // The caret goes right over the text it follows.
                InputField* field = InputField::Focused();
                // The caret is drawn just after its own text, so graphics later in the walk can
                // cover it.
                if (field && field->IsActiveAndEnabled() &&
                    field->textComponent.GetComponent() == g)
                    field->DrawCaret(*renderer);
            }

    renderer->EndFrame();
}

}  // namespace Engine
