/*
 * Shows a named sprite in an Image, scaled to fit the box it was authored with, whenever
 * showIllustration is raised while the component is enabled. A request to hide, an unknown name
 * and the disabling of the component all leave the Image without a sprite and switched off.
 */
#include "ui/IllustrationView.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace ViewCtrl {

using System::GameEvents;

void IllustrationView::Describe(Engine::TypeBuilder<IllustrationView>& b) {
    b.Field("illustrations", &IllustrationView::illustrations);
    b.Field("picture", &IllustrationView::picture);
}

void IllustrationView::OnEnable() {
    GameEvents::showIllustration.Subscribe(this, &IllustrationView::ShowIllustration);
}

void IllustrationView::OnDisable() {
    GameEvents::showIllustration.Unsubscribe(this, &IllustrationView::ShowIllustration);
    // The clear command hides the part before it names the picture: the part takes the
    // picture away with it, so it never comes back with the next showing.
    if (Engine::Image* image = Picture()) {
        image->sprite = nullptr;
        image->SetEnabled(false);
    }
}

void IllustrationView::ShowIllustration(std::string name, bool show) {
    if (!show) return Show(nullptr);
    auto found = std::find_if(illustrations.begin(), illustrations.end(),
                              [&](const Engine::Sprite* s) { return s && s->name == name; });
    if (found == illustrations.end()) {
        Engine::Log::Write("IllustrationView on \"" + Object()->Path() +
                           "\": there is no illustration \"" + name + "\"");
        return Show(nullptr);
    }
    Show(*found);
}

Engine::Sprite* IllustrationView::Shown() const {
    Engine::Image* image = Picture();
    return image && image->IsActiveAndEnabled() ? image->sprite : nullptr;
}

Engine::Image* IllustrationView::Picture() const {
    if (Engine::Image* image = picture.Get()) return image;
    // Without an assigned picture, the Image on this same object is used.
    return GetComponent<Engine::Image>();
}

void IllustrationView::Show(Engine::Sprite* sprite) {
    Engine::Image* image = Picture();
    if (!image) {
        Engine::Log::Write("IllustrationView on \"" + Object()->Path() +
                           "\": there is no Image to show the illustration in");
        return;
    }
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
    auto* rect = image->Object()->GetComponent<Engine::UIRect>();
    // With no sprite the size is left alone, and the checks on width and height keep the divisions
    // below from dividing by zero.
    if (!sprite || !rect || sprite->width <= 0 || sprite->height <= 0) return;
    // The largest size of the picture's own proportions that fits the authored box.
    if (!frame_->taken) frame_.value = {true, rect->width, rect->height};
    // The smaller ratio wins: a 1600 by 900 sprite in an 800 by 600 box gives min(0.5, 0.67) =
    // 0.5, so it is shown at 800 by 450.
    const float scale = std::min(frame_->width / static_cast<float>(sprite->width),
                                 frame_->height / static_cast<float>(sprite->height));
    rect->width = static_cast<float>(sprite->width) * scale;
    rect->height = static_cast<float>(sprite->height) * scale;
}

}  // namespace ViewCtrl
