#pragma once
// The frame's drawing walk, through Platform::Renderer() (nothing without one) or a
// renderer given:
//
//   1. BeginFrame, cleared to the main camera's background colour
//   2. the world through the scene's main camera: every active SpriteDisplay and
//      TextLabel, by sortingOrder, equal orders in tree order
//   3. each active canvas by sortingOrder (CanvasesInDrawOrder), its widgets in tree
//      order: images and texts, and an input field's caret over its text
//   4. EndFrame
//
// Inactive objects and disabled components are not drawn.

namespace Engine {

class Scene;
class RenderBackend;

void DrawScene(const Scene& scene);
// The same walk on `renderer` (a FrameRecord, say) instead of the installed one.
void DrawScene(const Scene& scene, RenderBackend& renderer);

}  // namespace Engine
