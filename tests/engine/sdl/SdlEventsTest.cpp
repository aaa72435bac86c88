// Window events to Engine::Input: mouse and touch drive one pointer, keys by name, text.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Input.h"
#include "engine/sdl/SdlPlatform.h"

using namespace Engine;

namespace {

// Queues hand-made SDL events, lets the platform pump them and checks the state left in Input. The
// static helpers fill one event each and hand it to Push; the tests read Input only after
// PumpEvents, and each call stands for one frame, so events queued between two calls are seen
// together. Input is static and shared between tests, so the fixture resets it before and after
// each one, and the platform is made anew.
class SdlEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        std::string error;
        // Headless: no window, so positions are taken in a 1000x1000 window (letterboxed).
        platform = SdlPlatform::Create(
            {.headless = true, .windowWidth = 1000, .windowHeight = 1000}, &error);
        ASSERT_NE(platform, nullptr) << error;
    }
    void TearDown() override { Input::Reset(); }

    // SDL_PushEvent copies the event, so a local may be passed. It returns 1 when the event was
    // queued and 0 when a filter dropped it. A failed ASSERT leaves only this helper, and the test
    // goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // x and y are fractions of the window, not pixels as in Mouse: 0.25 across a window 1000 wide
    // is pixel 250.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }
    std::unique_ptr<SdlPlatform> platform;
};

}  // namespace

TEST_F(SdlEvents, MousePressAndReleaseInCanvasPixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    ASSERT_TRUE(platform->PumpEvents());
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_NEAR(Input::PointerPosition().x, 960, 0.01);
    EXPECT_NEAR(Input::PointerPosition().y, 540, 0.01);

    // The picture starts at 218.75 and one window pixel is 1.92 canvas pixels: (781 - 218.75) *
    // 1.92 = 1079.52 from the top, so 1080 - 1079.52 = 0.48 from the bottom.
    Mouse(SDL_MOUSEBUTTONUP, 0, 781);  // just above the bottom left of the letterboxed picture
    ASSERT_TRUE(platform->PumpEvents());
    EXPECT_FALSE(Input::PointerDown());  // the edge lasts one frame
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_NEAR(Input::PointerPosition().x, 0, 0.01);
    EXPECT_NEAR(Input::PointerPosition().y, 0.48, 0.01);
}

TEST_F(SdlEvents, TouchDrivesThePointerAndItsMouseCopiesAreIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID);  // SDL's copy of the same touch
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.5f);                // a second finger is not the pointer
    ASSERT_TRUE(platform->PumpEvents());
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_NEAR(Input::PointerPosition().x, 960, 0.01);
    EXPECT_NEAR(Input::PointerPosition().y, 540, 0.01);

    Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 8, 0.9f, 0.5f);
    ASSERT_TRUE(platform->PumpEvents());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_NEAR(Input::PointerPosition().x, 480, 0.01);

    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    // This copy sits at 0, 0: had it moved the pointer, x would end at 0 instead of 250 * 1.92 =
    // 480.
    Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID);
    ASSERT_TRUE(platform->PumpEvents());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_NEAR(Input::PointerPosition().x, 480, 0.01);
}

TEST_F(SdlEvents, KeysByNameTextAndClosing) {
    Key(SDL_KEYDOWN, SDLK_RETURN);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "熊");
    Push(text);
    ASSERT_TRUE(platform->PumpEvents());
    EXPECT_TRUE(Input::KeyDown("Return"));
    EXPECT_TRUE(Input::KeyDown("Backspace"));
    EXPECT_EQ(Input::TypedText(), "熊");

    // Backspace gets no event here and must stay held, while typed text lasts a single pump.
    Key(SDL_KEYUP, SDLK_RETURN);
    ASSERT_TRUE(platform->PumpEvents());
    EXPECT_FALSE(Input::KeyHeld("Return"));
    EXPECT_TRUE(Input::KeyHeld("Backspace"));
    EXPECT_EQ(Input::TypedText(), "");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(platform->PumpEvents());
}
