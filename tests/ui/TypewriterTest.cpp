// The typewriter of the box base: timings, colour spans kept whole, forced completion,
// the setters and the tween form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/InformationBoxSetParent.h"

using Utility::InformationBoxSetParent;

namespace {

// Steps a scene at a fixed 60 frames a second and compares the widget's text and the completion
// flag with exact frame counts. The coroutine form shares the given time out over all characters,
// tags included, shows the first in the call itself and completes one wait after the last. Colour
// spans appear only once closed, and a forced completion stops the reveal and raises an event
// without writing the missing text. The tween form runs apart from that flag and from the forced
// stop. The remaining tests cover the setters and the lookups that log what they cannot find.
constexpr float kFrame = 1.0f / 60;

struct TypewriterTest : ::testing::Test {
    Engine::Scene scene;
    Engine::SceneObject* boxObject = nullptr;
    InformationBoxSetParent* box = nullptr;
    Engine::Text* text = nullptr;
    int linesOver = 0;

    void SetUp() override {
        System::GameEvents::ClearAll();
        boxObject = scene.CreateObject("Box");
        box = boxObject->AddComponent<InformationBoxSetParent>();
        text = scene.CreateObject("Text", boxObject)->AddComponent<Engine::Text>();
        // Counts the broadcasts for each test. The callback uses the fixture, so TearDown must
        // clear the events before the fixture goes away.
        System::GameEvents::currentLineOver.SubscribeCallable(this, [this](bool over) {
            EXPECT_TRUE(over);
            ++linesOver;
        });
        scene.Step(kFrame);
    }
    void TearDown() override { System::GameEvents::ClearAll(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    // The widget's text after each of the next `n` frames.
    std::vector<std::string> Watch(int n) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            scene.Step(kFrame);
            seen.push_back(text->text);
        }
        return seen;
    }
};

}  // namespace

TEST_F(TypewriterTest, TwoCharactersOverOneSecond) {
    text->text = "old";
    // One second over two characters makes a wait of 0.5 s, or 30 frames: "a" at once, "ab" at
    // frame 30, complete at frame 60.
    box->SetTextCoroutine(text, "ab", 1.0f, true);
    EXPECT_EQ(text->text, "a");  // the first character in the frame of the call
    EXPECT_FALSE(box->isPopComplete);
    Frames(29);
    EXPECT_EQ(text->text, "a");
    Frames(1);  // 0.5 s
    EXPECT_EQ(text->text, "ab");
    Frames(29);
    EXPECT_FALSE(box->isPopComplete);
    Frames(1);  // one wait after the last character
    EXPECT_TRUE(box->isPopComplete);
    EXPECT_EQ(linesOver, 0);  // only a forced completion raises currentLineOver
}

TEST_F(TypewriterTest, ChineseCharactersAreStepsOfTheirOwn) {
    // The time is divided by characters and not by bytes; each of these takes three bytes in
    // UTF-8, so a byte count would give far shorter waits and broken text.
    box->SetTextCoroutine(text, "小熊加油", 0.4f, true);  // 0.1 s = 6 frames a character
    EXPECT_EQ(text->text, "小");
    Frames(6);
    EXPECT_EQ(text->text, "小熊");
    Frames(12);
    EXPECT_EQ(text->text, "小熊加油");
    EXPECT_FALSE(box->isPopComplete);
    Frames(6);
    EXPECT_TRUE(box->isPopComplete);
}

TEST_F(TypewriterTest, ColouredCharacterIsHeldBackAFrameACharacterThenShownWhole) {
    // The span is 20 characters: 11 for the opening tag, 1 for the letter, 8 for the closing tag.
    // The first 19 are held back for one frame each instead of a full wait, so the closing bracket
    // is reached at frame 19 and the whole span appears together. No half-written tag ever shows.
    const std::string target = "<color=red>x</color>y";  // 21 characters
    box->SetTextCoroutine(text, target, 2.1f, true);     // one wait = 0.1 s = 6 frames
    EXPECT_EQ(text->text, "");
    std::vector<std::string> seen = Watch(19);
    for (int frame = 1; frame < 19; ++frame) EXPECT_EQ(seen[frame - 1], "") << "frame " << frame;
    EXPECT_EQ(seen[18], "<color=red>x</color>");  // the 19th frame after the call
    // After the span comes one normal wait of 6 frames, so index 4 still lacks the "y" and index 5
    // has it.
    seen = Watch(6);
    EXPECT_EQ(seen[4], "<color=red>x</color>");
    EXPECT_EQ(seen[5], target);
    Frames(5);
    EXPECT_FALSE(box->isPopComplete);
    Frames(1);
    EXPECT_TRUE(box->isPopComplete);
}

TEST_F(TypewriterTest, UnclosedTagHidesTheRestAndStillCompletes) {
    // Two letters, the 11-character tag and two more letters. The tag is never closed, so all 13
    // from the bracket on stay hidden.
    box->SetTextCoroutine(text, "ab<color=red>cd", 1.5f, true);  // 15 characters, 6 frames a wait
    Frames(6);
    EXPECT_EQ(text->text, "ab");
    int frames = 0;
    // The limit makes a reveal that never completes fail here and not hang the run.
    while (!box->isPopComplete && frames < 600) {
        Frames(1);
        ++frames;
        ASSERT_EQ(text->text, "ab");
    }
    EXPECT_TRUE(box->isPopComplete);
    EXPECT_EQ(frames, 6 + 13);  // the wait after "b", then 13 held-back characters a frame each
}

TEST_F(TypewriterTest, EmptyTargetCompletesAtOnceWithAnEmptyWidget) {
    text->text = "old";
    // With no characters there is nothing to wait for: the old text is cleared and the flag set in
    // the call itself, with no routine left running.
    box->SetTextCoroutine(text, "", 1.0f, true);
    EXPECT_TRUE(box->isPopComplete);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(box->IsRoutineRunning("PopOutText"));
}

TEST_F(TypewriterTest, ForceClickTextCompletesAndBroadcastsOnce) {
    box->SetTextCoroutine(text, "abcdef", 6.0f, true);
    // A wait is 6.0 s / 6 = 60 frames, so the second character has just appeared.
    Frames(60);
    ASSERT_EQ(text->text, "ab");
    box->ForceClickText();
    EXPECT_TRUE(box->isPopComplete);
    EXPECT_EQ(linesOver, 1);
    EXPECT_FALSE(box->IsRoutineRunning("PopOutText"));
    Frames(120);
    EXPECT_EQ(text->text, "ab");  // the base writes nothing more: currentLineOver's handlers do
    EXPECT_EQ(linesOver, 1);

    box->ForceClickText();  // no reveal runs: it still broadcasts
    // The broadcast does not depend on a running reveal, so each call counts once more for its
    // handlers.
    EXPECT_EQ(linesOver, 2);
}

TEST_F(TypewriterTest, NewRevealStopsTheOneStillRunning) {
    box->SetTextCoroutine(text, "abcdef", 6.0f, true);
    Frames(60);
    box->SetTextCoroutine(text, "xy", 1.0f, true);
    EXPECT_EQ(text->text, "x");
    // Within these 120 frames the old reveal would have written two more times, at its own wait of
    // 60 frames. Only texts of the new one may appear.
    for (const std::string& seen : Watch(120)) EXPECT_TRUE(seen == "x" || seen == "xy") << seen;
    EXPECT_EQ(text->text, "xy");
    EXPECT_TRUE(box->isPopComplete);
}

TEST_F(TypewriterTest, DeactivationStopsTheRevealAndKeepsTheFlag) {
    box->SetTextCoroutine(text, "abc", 3.0f, true);
    boxObject->SetActive(false);
    boxObject->SetActive(true);
    // The full reveal would take 180 frames, so 240 shows that it does not resume on reactivation.
    // The flag stays false, and code waiting for it would wait on.
    Frames(240);
    EXPECT_EQ(text->text, "a");
    EXPECT_FALSE(box->isPopComplete);
}

TEST_F(TypewriterTest, SettersShowTheBox) {
    auto* image = scene.CreateObject("Image", boxObject)->AddComponent<Engine::Image>();
    Engine::Sprite bear("bear");
    const Engine::Color red{1, 0, 0, 1};
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> done;
    };
    const std::vector<Case> cases = {
        {"SetText", [&] { box->SetText(text, "你好"); }, [&] { return text->text == "你好"; }},
        {"SetImg", [&] { box->SetImg(image, &bear); }, [&] { return image->sprite == &bear; }},
        {"SetText colour", [&] { box->SetText(text, "嗨", red); },
         [&] { return text->text == "嗨" && text->color == red; }},
        {"SetImg colour", [&] { box->SetImg(image, &bear, red); },
         [&] { return image->sprite == &bear && image->color == red; }},
    };
    for (const Case& c : cases) {
        // Text, sprite and active state are put back for each row, so a setter cannot pass on what
        // the row before it did.
        text->text.clear();
        image->sprite = nullptr;
        boxObject->SetActive(false);
        c.set();
        EXPECT_TRUE(boxObject->activeSelf()) << c.name;
        EXPECT_TRUE(c.done()) << c.name;
    }
}

TEST_F(TypewriterTest, SettersWithoutColourLeaveABoxBeingDestroyedAlone) {
    boxObject->SetActive(false);
    // The object is only marked until the flush, so the pointers still work here; the setter must
    // see the mark and neither show the box nor write the text.
    scene.Destroy(boxObject);
    box->SetText(text, "不要");
    EXPECT_FALSE(boxObject->activeSelf());
    EXPECT_EQ(text->text, "");
    scene.FlushDestroyed();
}

TEST_F(TypewriterTest, TweenFormShowsTheBoxAndIgnoresTheFlag) {
    boxObject->SetActive(false);
    text->text = "old";
    // The last argument picks the tween. It shares the time over visible characters only: two over
    // one second, so after 30 frames the first stands with both its tags.
    box->SetTextCoroutine(text, "<color=red>小</color>熊", 1.0f, false);
    EXPECT_TRUE(boxObject->activeSelf());
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(box->isPopComplete);
    box->ForceClickText();  // does not stop the tween
    Frames(30);
    EXPECT_EQ(text->text, "<color=red>小</color>");
    Frames(30);
    EXPECT_EQ(text->text, "<color=red>小</color>熊");
}

TEST_F(TypewriterTest, LookupsNameTheBoxAndThePath) {
    Engine::LogCapture log;
    scene.CreateObject("Plain", boxObject);
    EXPECT_EQ(box->GetText("Text"), text);
    EXPECT_EQ(box->GetObj("Missing/Deeper"), nullptr);
    EXPECT_EQ(box->GetText("Plain"), nullptr);
    EXPECT_EQ(box->GetImg("Text"), nullptr);
    EXPECT_EQ(box->GetInputField("Nope"), nullptr);
    // Four failed lookups give four lines; the one that succeeds logs nothing.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_NE(log.lines[0].find("InformationBoxSetParent on \"Box\""), std::string::npos);
    EXPECT_NE(log.lines[0].find("\"Missing/Deeper\""), std::string::npos);
    // When the object exists but lacks the component, the message gives its path from the box
    // down; when it is missing, the path that was asked for.
    EXPECT_NE(log.lines[1].find("\"Box/Plain\" has no Text"), std::string::npos);
    EXPECT_NE(log.lines[2].find("\"Box/Text\" has no Image"), std::string::npos);
    EXPECT_NE(log.lines[3].find("\"Nope\""), std::string::npos);
}
