// The drawing walk, watched through a renderer that writes down what it is asked
// to draw; and the widgets that arrange others (grid layout, scrollbar).

#include "engine/DrawScene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "PresentUiFixture.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GridLayout.h"
#include "engine/InputField.h"
#include "engine/Scrollbar.h"
#include "engine/SpriteDisplay.h"
#include "engine/Text.h"
#include "engine/TextLabel.h"

using namespace Engine;
using namespace PresentTest;

namespace {

// Writes one line per call; measures as the built-in metrics do (wide characters
// one em, others half).
class WritingRenderer : public RenderBackend {
  public:
    // The tests compare this list as a whole, so a missing, extra or reordered call fails them.
    // PresentDraw::Draw empties it before a frame.
    std::vector<std::string> calls;
    // The expected text positions rest on these three metrics. At size 20 a character such as 小
    // advances 20 px and a letter 10 px, a line is 25 px tall and its baseline lies 19 px below
    // its top.
    float Advance(char32_t c, int size) override { return c >= 0x2E80 ? float(size) : size * 0.5f; }
    float LineHeight(int size) override { return size * 1.25f; }
    float Ascent(int size) override { return size * 0.95f; }
    void BeginFrame(Color) override { calls.push_back("begin"); }
    void DrawSprite(Sprite& s, Rect r, float rotation, Color) override {
        // An unturned sprite leaves no suffix, so the plain entries in the expected lists also
        // assert a rotation of zero.
        calls.push_back("sprite " + s.name + " " + Box(r) + (rotation ? " turned" : ""));
    }
    void FillRect(Rect r, Color) override { calls.push_back("fill " + Box(r)); }
    void DrawTextRun(std::string_view text, Vec2 at, int size, Color c) override {
        std::ostringstream out;
        // Only an exact match with Color::Red() is marked; other colours are written without a
        // suffix.
        out << "text " << text << " @" << at.x << "," << at.y << " size " << size
            << (c == Color::Red() ? " red" : "");
        calls.push_back(out.str());
    }
    void EndFrame() override { calls.push_back("end"); }
    std::optional<std::string> SavePng(const std::filesystem::path&) override {
        return std::nullopt;
    }
    bool PrepareSprite(Sprite&) override { return true; }

  private:
    // A default stream drops trailing zeros and keeps six significant digits, so 852.0f is written
    // as 852 and a baseline of 504.9 keeps its fraction. The expected strings depend on this
    // formatting.
    static std::string Box(Rect r) {
        std::ostringstream out;
        out << r.x << "," << r.y << " " << r.w << "x" << r.h;
        return out.str();
    }
};

// Adds the recording renderer and a camera to the UI fixture, so a test can place world sprites
// and canvas widgets in one scene and read back the resulting calls.
struct PresentDraw : UiFixture {
    WritingRenderer renderer;
    Sprite bear{"bear"}, bug{"bug"}, panel{"panel"};

    void SetUp() override {
        UiFixture::SetUp();
        // The renderer is a member of the fixture, so TearDown takes it out again before the
        // fixture, and the address given here, goes away.
        Platform::Install(&renderer, nullptr);
        // The camera stays at the origin, so world (0, 0) falls on canvas point (960, 540), the
        // centre from which the world sprites' expected boxes are worked out.
        scene.CreateObject("Main Camera")->AddComponent<Camera>();
        for (Sprite* s : {&bear, &bug, &panel}) {
            // 108 pixels at 108 per unit make one world unit, which the camera shows as 108 canvas
            // pixels. An unscaled sprite is therefore drawn 108x108.
            s->width = s->height = 108;
            s->pixelsPerUnit = 108;  // one world unit
        }
    }
    void TearDown() override {
        Platform::Install(nullptr, nullptr);
        UiFixture::TearDown();
    }
    // Returns the component rather than the object, so that a test can go on to hide, disable or
    // scale what it placed. The sprite is held by address and must outlive the drawing.
    SpriteDisplay* Display(Sprite& s, Vec3 at, int order) {
        SceneObject* o = scene.CreateObject(s.name);
        o->localPosition = at;
        auto* d = o->AddComponent<SpriteDisplay>();
        d->sprite = &s;
        d->sortingOrder = order;
        return d;
    }
    std::vector<std::string> Draw() {
        // Without this a second Draw in the same test would also return the calls of the first
        // frame.
        renderer.calls.clear();
        DrawScene(scene);
        return renderer.calls;
    }
};

// The creation order is deliberately not the drawing order. The bug is made first but has order 2,
// so the bear with order 0 comes before it; the popup canvas is made last but has order -1, so its
// fill comes before the main canvas's widgets.
TEST_F(PresentDraw, WorldBySortingOrderThenCanvasesThenWidgetsInTreeOrder) {
    Display(bug, {1, 0, 0}, 2);
    SpriteDisplay* b = Display(bear, {0, 0, 0}, 0);
    // Doubling x gives 216x108 around (960, 540), so the corner is 960 - 108 = 852 and 540 - 54 =
    // 486. The bug, one unit to the right, is centred on 1068 and starts at 1014.
    b->Object()->localScale = {2, 1, 1};
    SceneObject* p = Widget("Panel", nullptr, 960, 540, 200, 100);
    // A widget's position is its centre: 960 - 100 = 860 and 540 - 50 = 490 give the corner of the
    // 200x100 panel.
    p->GetComponent<Image>()->sprite = &panel;
    Widget("Cover", nullptr, 100, 100, 20, 20);  // no sprite: a plain rectangle
    SceneObject* popup = scene.CreateObject("Popup");
    popup->AddComponent<Canvas>()->sortingOrder = -1;  // under the main canvas
    Widget("Back", popup, 10, 10, 20, 20);
    EXPECT_EQ(Draw(),
              (std::vector<std::string>{
                  "begin", "sprite bear 852,486 216x108", "sprite bug 1014,486 108x108",
                  "fill 0,0 20x20", "sprite panel 860,490 200x100", "fill 90,90 20x20", "end"}));
}

// Covers five ways to hide something: the drawn flag, a disabled display, an inactive object, a
// fully clear colour and a disabled canvas, which takes its widgets with it. The frame is still
// begun and ended when nothing is left to draw.
TEST_F(PresentDraw, HiddenThingsAreNotDrawn) {
    Display(bear, {0, 0, 0}, 0)->drawn = false;
    Display(bug, {0, 0, 0}, 0)->SetEnabled(false);
    SceneObject* box = Widget("Box", nullptr, 100, 100);
    box->SetActive(false);
    Widget("Clear", nullptr, 100, 100)->GetComponent<Image>()->color = Color::Clear();
    SceneObject* off = scene.CreateObject("Off");
    off->AddComponent<Canvas>()->SetEnabled(false);
    Widget("InOff", off, 0, 0);
    EXPECT_EQ(Draw(), (std::vector<std::string>{"begin", "end"}));
}

// The width of 60 holds three 20 px characters, so 小熊打 fills the first line and 败 wraps. The tags
// take no room, and a line is split into one call for each coloured run. The second baseline lies
// one 25 px line lower, at 531 - 25 = 506.
TEST_F(PresentDraw, TextsDrawTheirColouredRunsWhereTheirAlignmentPutsThem) {
    SceneObject* o = scene.CreateObject("Line", canvas);
    o->localPosition = {500, 500, 0};
    auto* rect = o->AddComponent<UIRect>();
    rect->width = 60;
    rect->height = 100;
    auto* text = o->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "<color=red>小熊</color>打败";
    // Box: x 470..530, y 450..550. Upper left: first baseline 550 - 19.
    EXPECT_EQ(Draw(), (std::vector<std::string>{"begin", "text 小熊 @470,531 size 20 red",
                                                "text 打 @510,531 size 20",
                                                "text 败 @470,506 size 20", "end"}));
    // The block now spans y 450 to 500, which puts the baselines at 500 - 19 = 481 and 456. The
    // first line fills the width and still starts at 470; the second is 20 px wide and starts at
    // 530 - 20 = 510.
    text->alignment = TextAnchor::LowerRight;
    // Two lines, 50 px tall, sit on the bottom; each line ends at the right edge.
    EXPECT_EQ(Draw(), (std::vector<std::string>{"begin", "text 小熊 @470,481 size 20 red",
                                                "text 打 @510,481 size 20",
                                                "text 败 @510,456 size 20", "end"}));
    text->alignment = TextAnchor::MiddleCenter;
    // Scaling also doubles the font to 40 px, so the wrapping stays the same. Two 50 px lines
    // centred on y 500 start at 550, giving baselines 550 - 38 = 512 and 462. The lone 40 px
    // character is centred at 500 - 20 = 480.
    o->localScale = {2, 2, 1};  // twice the size: the box is 120 x 200 around the same point
    EXPECT_EQ(Draw(), (std::vector<std::string>{"begin", "text 小熊 @440,512 size 40 red",
                                                "text 打 @520,512 size 40",
                                                "text 败 @480,462 size 40", "end"}));
}

// The left edge is 1068 - 162 / 2 = 987. The line's top is 540 + 67.5 = 607.5, and the ascent of
// 0.95 x 108 = 102.6 brings the baseline to 504.9.
TEST_F(PresentDraw, WorldLabelsAreCentredAndSizedByTheCamera) {
    SceneObject* o = scene.CreateObject("Tag");
    o->localPosition = {1, 0, 0};
    auto* label = o->AddComponent<TextLabel>();
    label->text = "s01";
    label->fontSize = 50;
    label->characterSize = 0.2f;  // one world unit: 108 px
    // Centred on (1068, 540): 3 half-em characters wide, one 135 px line tall.
    EXPECT_EQ(Draw(), (std::vector<std::string>{"begin", "text s01 @987,504.9 size 108", "end"}));
}

// The caret is drawn as a filled rectangle. Two 10 px letters starting at 400 end at 420, and the
// caret starts one pixel further, at 421.
TEST_F(PresentDraw, AFocusedInputFieldDrawsACaretAfterItsText) {
    SceneObject* box = Widget("Name", nullptr, 500, 500, 200, 40);
    // With its image enabled the box would add a fill of its own ahead of the text, and the count
    // and indexes below would no longer fit.
    box->GetComponent<Image>()->SetEnabled(false);
    auto* field = box->AddComponent<InputField>();
    SceneObject* t = scene.CreateObject("Text", box);
    t->AddComponent<UIRect>()->width = 200;
    auto* text = t->AddComponent<Text>();
    text->fontSize = 20;
    field->textComponent = text;
    field->SetText("ab");
    field->Focus();
    auto calls = Draw();
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1], "text ab @400,531 size 20");
    // rfind with position 0 tests for a prefix, so the caret's left edge is checked while its
    // height and width stay open.
    EXPECT_EQ(calls[2].rfind("fill 421,", 0), 0u) << calls[2];
}

// The image writes the sprite's pixel size into the UIRect beside it, replacing the size the
// widget was made with.
TEST_F(PresentDraw, SetNativeSizeTakesTheSpritesPixels) {
    SceneObject* o = Widget("Posture", nullptr, 0, 0);
    Sprite tall{"tall"};
    tall.width = 300;
    tall.height = 420;
    o->GetComponent<Image>()->sprite = &tall;
    o->GetComponent<Image>()->SetNativeSize();
    EXPECT_EQ(o->GetComponent<UIRect>()->width, 300);
    EXPECT_EQ(o->GetComponent<UIRect>()->height, 420);
}

using PresentLayout = UiFixture;

// The first cell's centre is half a cell in from the top left corner: 350 + 50 = 400 and 650 - 25
// = 625. A column step is 100 + 10 = 110 and a row step 50 + 20 = 70, which gives 510 and 555. A
// third column would need 320 px.
TEST_F(PresentLayout, GridPlacesActiveChildrenFromTheTopLeft) {
    SceneObject* grid = Widget("Grid", nullptr, 500, 500, 300, 300);  // box 350..650 x 350..650
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 20};
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(Widget("c" + std::to_string(i), grid, 0, 0));
    // c2 therefore moves up into the second place and c3 starts the second row.
    cells[1]->SetActive(false);
    Frame();
    // Two 100 px cells and a 10 px gap fit in 300 px; the hidden one takes no cell.
    EXPECT_EQ(layout->ColumnCount(), 2);
    EXPECT_EQ(cells[0]->WorldPosition(), (Vec3{400, 625, 0}));
    EXPECT_EQ(cells[2]->WorldPosition(), (Vec3{510, 625, 0}));
    EXPECT_EQ(cells[3]->WorldPosition(), (Vec3{400, 555, 0}));
    // The grid sets the size of its children as well as their positions.
    EXPECT_EQ(cells[3]->GetComponent<UIRect>()->height, 50);
    // A column count set by hand replaces the one worked out from the width, so c2, the second
    // active child, drops to the second row.
    layout->columns = 1;
    Frame();
    EXPECT_EQ(cells[2]->WorldPosition(), (Vec3{400, 555, 0}));
}

// The handle's centre can travel from y 350 at value 0 to y 650 at value 1, half a handle in from
// the bar's ends.
TEST_F(PresentLayout, ScrollbarHandleFollowsValueAndDrag) {
    SceneObject* bar = Widget("Bar", nullptr, 1000, 500, 20, 400);  // y 300..700
    auto* scroll = bar->AddComponent<Scrollbar>();
    SceneObject* handle = Widget("Handle", bar, 0, 0);
    scroll->handle = handle;
    scroll->size = 0.25f;  // 100 px handle, 300 px of travel
    std::vector<float> seen;
    scroll->valueChanged.Add([&](float v) { seen.push_back(v); });
    // The handle is moved and sized by SetValue itself, before a frame has run.
    scroll->SetValue(1);
    EXPECT_EQ(handle->WorldPosition(), (Vec3{1000, 650, 0}));
    EXPECT_EQ(handle->GetComponent<UIRect>()->height, 100);
    Frame();
    // The grip keeps its distance from the centre: with the pointer at 590 the centre is at 600,
    // so the value is (600 - 350) / 300. A handle that jumped to the pointer would give 240 / 300.
    Press({1000, 640});   // on the handle, 10 px under its centre
    MoveTo({1000, 590});  // drags 50 px down
    Release({1000, 590});
    EXPECT_NEAR(scroll->value, 250.0f / 300, 1e-4);
    EXPECT_NEAR(handle->WorldPosition().y, 600, 1e-3);
    // Centring on 310 would push the handle past the bar's end, so it stops at 350 and the value
    // is exactly 0.
    Tap({1000, 310});  // on the bar, below the handle: the handle comes to the pointer
    EXPECT_EQ(scroll->value, 0);
    // The first notification comes from SetValue and the last from the tap.
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), 0);
}

// Uses no fixture and installs no backend. Play must leave the source not playing, and Stop and a
// scene step must still work on a source that never started.
TEST(PresentAudio, WithoutABackendASourceIsSilent) {
    Scene scene;
    AudioClip clip("ding");
    auto* source = scene.CreateObject("music")->AddComponent<AudioSource>();
    source->clip = &clip;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->Stop();
    scene.Step(1.0f / 60);
}

}  // namespace
