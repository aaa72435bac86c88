// Bad input on the way to the voice, on the game's own pack: a name of 50 characters or
// with pictures in it, a line of 500 characters and a line of only punctuation. Each is
// clipped or skipped with a log line, and the story plays on.

#include <gtest/gtest.h>

#include <string>

#include "audio/ReadAloud.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "model/DialogData.h"
#include "support/TestWorld.h"

namespace {

constexpr Engine::Vec2 kNewGame{1390, 625};
constexpr Engine::Vec2 kReadOn{960, 60};
constexpr Engine::Vec2 kNameField{960, 770};
constexpr Engine::Vec2 kTakeName{770, 520};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

void ToTheStory(TestWorld& world) {
    world.Frames(3);
    world.Tap({700, 280});  // 同意
    world.Frames(10);
    world.Tap(kNewGame, 90);
}

struct NameCase {
    const char* what;
    std::string typed;
    std::string shown;  // the start of the bear's next line
    std::string said;   // the start of what the voice says of it
    bool clipped;
};

class ANameGiven : public ::testing::TestWithParam<NameCase> {};

TEST_P(ANameGiven, IsSaidInTheNextLine) {
    const NameCase& c = GetParam();
    TestWorld world("content");
    ToTheStory(world);
    for (int i = 0; i < 3; ++i) world.Tap(kReadOn, 200);  // up to the name box
    world.Tap(kNameField, 20);
    world.Frame([&] { Engine::Input::Type(c.typed); });
    world.Frames(5);
    world.Log().Clear();
    world.Tap(kTakeName, 120);
    const std::string line =
        world.Get<Model::DialogDataSo>("DialogData").dialogBoxData.dialogSentence;
    EXPECT_EQ(line.rfind(c.shown, 0), 0u) << line;
    EXPECT_EQ(ReadAloud::Instance()->LastSpoken().rfind(c.said, 0), 0u)
        << ReadAloud::Instance()->LastSpoken();
    EXPECT_EQ(world.Log().Contains("is clipped to 8 characters"), c.clipped);
}

INSTANTIATE_TEST_SUITE_P(
    ReadAloudInput, ANameGiven,
    ::testing::Values(NameCase{"Plain", "乐乐", "乐乐，很高兴认识你！", "乐乐，很高兴认识你！",
                               false},
                      NameCase{"FiftyCharacters", Repeat("小", 50), Repeat("小", 8) + "，很高兴",
                               Repeat("小", 8) + "，很高兴", false},
                      NameCase{"WithPictures", "😀乐乐🐻", "😀乐乐🐻，很高兴认识你！",
                               "乐乐，很高兴认识你！", false}),
    [](const auto& info) { return info.param.what; });

TEST(ReadAloudInput, AVeryLongLineIsClippedAndALineOfPunctuationIsSkipped) {
    const std::string longLine = Repeat("小熊今天很勇敢，", 62) + "好";  // 497 characters
    PackVariant pack("content",
                     {{"texts/s01_e00.txt",
                       ">姓名_小熊\n" + longLine + "\n……！？\n我们走吧。\n>DH_1_结束\n|\n|\n|\n"}});
    TestWorld world(pack.Dir());
    ToTheStory(world);
    world.Frames(200);
    EXPECT_TRUE(world.Log().Contains("read-aloud: the line is clipped")) << [&] {
        std::string all;
        for (const std::string& l : world.Log().lines) all += l + "\n";
        return all;
    }();
    EXPECT_LE(Engine::Utf8::Length(ReadAloud::Instance()->LastSpoken()), 120u);
    world.Tap(kReadOn, 30);  // a long line types a character a frame: shown whole
    world.Tap(kReadOn, 200);
    EXPECT_TRUE(world.Log().Contains("read-aloud: nothing to say in \"……！？\"; skipped"));
    world.Tap(kReadOn, 200);
    EXPECT_EQ(ReadAloud::Instance()->LastSpoken(), "我们走吧。") << "the story plays on";
}

}  // namespace
