#include "ui/AutoHeight.h"

#include <cstdio>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

void AutoHeight::Describe(Engine::TypeBuilder<AutoHeight>& b) {
    b.Field("contentText", &AutoHeight::contentText);
    b.Field("layout", &AutoHeight::layout);
    b.Field("slider", &AutoHeight::slider);
    b.Field("waitCD", &AutoHeight::waitCD);
}

// Laying the text out can take a few frames to settle (fonts, wrapping at the cell's
// width), so the fit is repeated for a second rather than done once.
void AutoHeight::Update() {
    if (waitCD >= 1.0f) return;
    waitCD += Engine::Clock::deltaTime;
    Engine::Text* text = contentText.Get();
    if (!text) {
        if (!warned_)
            Engine::Log::Write("AutoHeight on \"" + Object()->Path() +
                               "\": contentText is not set; nothing is fitted");
        warned_ = true;
        return;
    }
    float h = text->PreferredHeight();
    if (Engine::GridLayout* grid = layout.Get()) grid->cellSize = {grid->cellSize.x, h};
    Engine::UIRect* rect = text->Object()->GetComponent<Engine::UIRect>();
    if (!rect) rect = text->Object()->AddComponent<Engine::UIRect>();
    rect->height = h;
    char line[32];
    std::snprintf(line, sizeof line, "%g", double(h));
    Engine::Log::Write(line);
    if (Engine::Scrollbar* bar = slider.Get()) bar->SetValue(1);
}
