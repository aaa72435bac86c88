// The main menu owns the pointer while it is shown: the tap on 继续 that takes the child
// back to the ward is the menu's alone, even where the button lies over an event of the
// ward behind it, and however quickly the finger comes up again.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "../support/Child.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/UIEventSystem.h"

namespace {

using System::GameStates;

// A point of the 继续 button behind which the ward has an event that a tap would start.
std::optional<Engine::Vec2> ContinueOverAnEvent(TestWorld& game, std::string* event) {
    for (float y = 400; y <= 540; y += 10)
        for (float x = 1130; x <= 1650; x += 10) {
            Engine::SceneObject* widget = Engine::UIEventSystem::Raycast(game.Scene(), {x, y});
            if (!widget || widget->name != "继续") continue;
            Engine::Vec3 world = Engine::Camera::Main()->CanvasToWorld({x, y});
            if (auto* hit =
                    Engine::Physics2D::RaycastPoint(game.Scene(), world.xy(), "InteractEvent")) {
                *event = hit->Object()->Path();
                return Engine::Vec2{x, y};
            }
        }
    return std::nullopt;
}

struct TapStyle {
    const char* name;
    std::function<void(TestWorld&, Engine::Vec2)> tap;
};

// Fails with a quick tap: the button switches the state to Explore in the frame of the
// press, and the dialog runner, updated later in that frame, takes the same press for a
// tap on the event the menu had covered. Enable it with the runner's fix: a press in a
// frame whose state someone else changed before the runner's update is not the map's.
TEST(MenuTap, ContinueOverTheWardOnlyContinuesHoweverQuickTheTap) {
    const TapStyle styles[] = {
        {"down and up in two frames", [](TestWorld& g, Engine::Vec2 at) { g.Tap(at.x, at.y); }},
        // A quick touch: the window hands over the press and the release in one frame.
        {"down and up in one frame",
         [](TestWorld& g, Engine::Vec2 at) {
             g.Frame([&] {
                 Engine::Input::PointerPress(at);
                 Engine::Input::PointerRelease(at);
             });
         }},
        {"held a moment",
         [](TestWorld& g, Engine::Vec2 at) {
             g.Frame([&] { Engine::Input::PointerPress(at); });
             g.Frames(10);
             g.Frame([&] { Engine::Input::PointerRelease(at); });
         }},
    };
    for (const TapStyle& style : styles) {
        SCOPED_TRACE(style.name);
        ChapterOne::SavedGame saved(std::string("menu-tap-") + std::to_string(&style - styles));
        TestWorld game("content", saved.path);
        ASSERT_TRUE(game.Loaded());
        Child child{game};
        child.Agree();
        std::string event;
        std::optional<Engine::Vec2> at = ContinueOverAnEvent(game, &event);
        ASSERT_TRUE(at) << "继续 lies over no event of the ward";
        game.Log().Clear();

        style.tap(game, *at);
        game.Frames(30);
        EXPECT_EQ(child.State(), GameStates::Explore) << event << " heard the menu's tap";
        EXPECT_FALSE(child.Shown("Canvas/DialogUI"));
        EXPECT_FALSE(game.Log().Contains("点击")) << "its sound played";
        EXPECT_EQ(child.ToDo(), "去采血室抽血") << "the saved game is back";
    }
}

}  // namespace
