// The game's own pack read as a child would meet it on screen: everything that takes a
// tap is big enough for a small finger, every text is big enough to read, the fixed
// words fit their boxes, and every line, answer and speaker of the scripts fits the box
// that will show it.
//
// Sections: walking the pack - tap targets and text sizes - words that fit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../support/TestWorld.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/InputField.h"
#include "engine/PointerBindings.h"
#include "engine/Text.h"
#include "engine/TextLabel.h"
#include "engine/UIRect.h"
#include "engine/Utf8.h"
#include "minigames/MiniGameInf.h"

namespace fs = std::filesystem;

namespace {

constexpr float kSmallestTarget = 120;  // canvas pixels, each way
constexpr float kSmallestText = 40;     // canvas pixels
constexpr float kWorldUnit = 108;       // canvas pixels per world unit

// ---- walking the pack --------------------------------------------------------------------

void Walk(Engine::SceneObject* object, const std::function<void(Engine::SceneObject&)>& visit) {
    visit(*object);
    for (const auto& child : object->Children()) Walk(child.get(), visit);
}

// Every object of the scene and of every template, shown or not.
void WalkPack(TestWorld& game, const std::function<void(Engine::SceneObject&)>& visit) {
    for (const auto& root : game.Scene().Roots()) Walk(root.get(), visit);
    for (const auto& file :
         fs::directory_iterator(std::string(BB_SOURCE_DIR) + "/content/templates"))
        if (Engine::SceneObject* t =
                game.Pack().Template("templates/" + file.path().filename().string()))
            Walk(t, visit);
}

// A widget's size on screen: its own size times every scale above it.
Engine::Vec2 OnScreenSize(const Engine::SceneObject& object) {
    Engine::WidgetSize size = Engine::WidgetSizeOf(object);
    Engine::Vec3 scale = object.LossyScale();
    return {size.width * std::abs(scale.x), size.height * std::abs(scale.y)};
}

bool TakesTaps(Engine::SceneObject& o) {
    return o.GetComponent<Engine::Button>() || o.GetComponent<Engine::PointerBindings>() ||
           o.GetComponent<Engine::InputField>() ||
           o.GetComponent<ViewCtrl::MiniGames::MiniGameInf>();
}

// The lines of every script that a box shows, with where they come from.
struct ScriptLine {
    std::string where, text;
};
std::vector<ScriptLine> ScriptLines(char first) {
    std::vector<ScriptLine> lines;
    for (const auto& file : fs::directory_iterator(std::string(BB_SOURCE_DIR) + "/content/texts")) {
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            const bool command = std::string_view("@>#|").find(line[0]) != std::string_view::npos;
            if ((first == 0 && !command) || (first != 0 && line[0] == first))
                lines.push_back(
                    {file.path().filename().string() + ":" + std::to_string(number), line});
        }
    }
    return lines;
}

// Field `index` of a command line split at '_'.
std::string Field(const std::string& line, std::size_t index) {
    std::vector<std::string> fields = Engine::Utf8::Split(line, "_");
    return index < fields.size() ? fields[index] : std::string();
}

class ChapterLayout : public ::testing::Test {
  protected:
    TestWorld game{"content"};

    Engine::Text& TextAt(const std::string& path) {
        Engine::SceneObject* o = game.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<Engine::Text>();
    }
    // The text fits its box: its height when it wraps, its widest line when it does not.
    static ::testing::AssertionResult Fits(const Engine::Text& text) {
        Engine::WidgetSize box = Engine::WidgetSizeOf(*text.Object());
        const float height = text.PreferredHeight(), width = text.PreferredWidth();
        if (height > box.height + 1 || (!text.wrap && width > box.width + 1))
            return ::testing::AssertionFailure()
                   << "\"" << text.text << "\" needs " << width << " x " << height
                   << " px in a box of " << box.width << " x " << box.height;
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

// ---- tap targets and text sizes ------------------------------------------------------------

TEST_F(ChapterLayout, EverythingThatTakesATapIsBigEnoughForAFinger) {
    ASSERT_TRUE(game.Loaded());
    int checked = 0;
    WalkPack(game, [&](Engine::SceneObject& o) {
        if (!TakesTaps(o)) return;
        ++checked;
        Engine::Vec2 size = OnScreenSize(o);
        EXPECT_GE(std::min(size.x, size.y), kSmallestTarget)
            << o.Path() << " is " << size.x << " x " << size.y << " px";
    });
    EXPECT_GT(checked, 20);  // the walk reached the menu, the boxes and the mini-game

    // Things on the maps are tapped through their colliders.
    WalkPack(game, [&](Engine::SceneObject& o) {
        auto* box = o.GetComponent<Engine::BoxCollider2D>();
        if (!box || o.name.ends_with("_e00")) return;  // the automatic entry events take no tap
        Engine::Vec3 scale = o.LossyScale();
        const float w = box->size.x * std::abs(scale.x) * kWorldUnit;
        const float h = box->size.y * std::abs(scale.y) * kWorldUnit;
        EXPECT_GE(std::min(w, h), kSmallestTarget) << o.Path() << " is " << w << " x " << h;
    });
}

TEST_F(ChapterLayout, EveryTextIsBigEnoughToRead) {
    ASSERT_TRUE(game.Loaded());
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    WalkPack(game, [&](Engine::SceneObject& o) {
        if (auto* text = o.GetComponent<Engine::Text>()) {
            EXPECT_GE(text->fontSize * std::abs(o.LossyScale().y), kSmallestText) << o.Path();
        }
        if (auto* label = o.GetComponent<Engine::TextLabel>()) {
            EXPECT_GE(label->PixelSize(*camera), kSmallestText) << o.Path();
        }
    });
}

// ---- words that fit ------------------------------------------------------------------------

TEST_F(ChapterLayout, TheFixedWordsFitTheirBoxes) {
    ASSERT_TRUE(game.Loaded());
    WalkPack(game, [&](Engine::SceneObject& o) {
        auto* text = o.GetComponent<Engine::Text>();
        if (text && !text->text.empty()) {
            EXPECT_TRUE(Fits(*text)) << o.Path();
        }
    });
}

TEST_F(ChapterLayout, EveryLineAnswerAndSpeakerOfTheScriptsFitsItsBox) {
    ASSERT_TRUE(game.Loaded());
    Engine::Text& sentence = TextAt("Canvas/DialogUI/对话内容");
    for (const ScriptLine& line : ScriptLines(0)) {
        sentence.text = line.text;
        EXPECT_TRUE(Fits(sentence)) << line.where;
    }
    Engine::Text& answer = TextAt("Canvas/DialogSelectionBox/1/选项内容");
    for (const ScriptLine& line : ScriptLines('#')) {
        answer.text = Field(line.text, 1);
        EXPECT_TRUE(Fits(answer)) << line.where;
    }
    // A new to-do comes up in the banner over the map.
    Engine::Text& toDo = TextAt("Canvas/TaskBanner/Banner/任务内容");
    for (const ScriptLine& line : ScriptLines('>')) {
        if (Field(line.text, 0) != ">任务" || Field(line.text, 1) != "开始") continue;
        toDo.text = Field(line.text, 2);
        EXPECT_TRUE(Fits(toDo)) << line.where;
    }
    Engine::Text& speaker = TextAt("Canvas/DialogUI/姓名");
    for (const ScriptLine& line : ScriptLines('>')) {
        if (Field(line.text, 0) != ">姓名") continue;
        speaker.text = Field(line.text, 1);
        EXPECT_TRUE(Fits(speaker)) << line.where;
    }
}
