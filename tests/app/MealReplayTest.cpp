// Game 23, the meal, played by the real program from its choice menu with each of the three
// diet plans (tests/replays/meal_plan0..2.replay), by taps alone: a refused dish, a refused
// ingredient, staple, fruit or side item on the way, all five steps, and back to the menu.
// Each plays on a copy of content/ whose meal template has the replay's plan. Checked: the
// exit status, every screenshot written, the sounds of the choices in order, and the last
// frame being the choice menu exactly as it was before the game started.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/Files.h"
#include "../support/MenuReplay.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = BB_SOURCE_DIR;

struct Plan {
    const char* replay;
    const char* mealType;
    std::vector<std::string> sounds;  // 点击 is 正确, 错误 a refusal
};

const Plan kPlans[] = {
    // 牛扒 refused, 炒瓜果, 糖, 糖 again refused, 南瓜
    {"meal_plan0", "营养补充推荐餐", {"错误", "点击", "点击", "错误", "点击"}},
    // 蛋羹 refused (it needs meat), 虾仁炒蛋, 虾, 鸡蛋
    {"meal_plan1", "高蛋白饮食套餐", {"错误", "点击", "点击", "点击"}},
    // 牛肉粥 refused (too fat), 小鸡炖蘑菇, 生鸡肉, 辣椒油 refused, 蘑菇
    {"meal_plan2", "低脂治疗餐", {"错误", "点击", "点击", "错误", "点击"}},
};

void PrintTo(const Plan& p, std::ostream* out) {
    *out << p.replay;
}

struct MealReplay : ::testing::TestWithParam<Plan> {
    fs::path work;
    void SetUp() override {
        work = fs::temp_directory_path() /
               ("bb-meal-replay-" + std::to_string(::getpid()) + "-" + GetParam().replay);
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(work, ec);
    }
};

TEST_P(MealReplay, TheMealIsWonByTapsWithThePlanAndTheMenuComesBack) {
    const Plan& plan = GetParam();
    // The pack: content/ with the meal's plan set.
    const fs::path pack = work / "pack";
    fs::copy(fs::path(kSource) / "content", pack, fs::copy_options::recursive);
    const fs::path tpl = pack / "templates/MiniGame23_5Meal.json";
    std::string json = Slurp(tpl);
    const std::string shipped = "\"mealType\": \"营养补充推荐餐\"";
    const std::size_t at = json.find(shipped);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, shipped.size(), std::string("\"mealType\": \"") + plan.mealType + "\"");
    std::ofstream(tpl, std::ios::binary | std::ios::trunc) << json;

    MenuReplayPlay how;
    how.content = pack;
    const MenuReplayRun run = PlayMenuReplay(work, std::string(plan.replay) + ".replay", 23, how);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.exitedZero) << run.output;

    for (const fs::path& shot : run.shots) EXPECT_TRUE(fs::exists(shot)) << shot;
    const fs::path shots = work / "shots";
    std::vector<std::string> sounds;
    for (const std::string& line : Lines(run.log))
        if (line == "点击" || line == "错误" || line == "胜利") sounds.push_back(line);
    EXPECT_EQ(sounds, plan.sounds);
    // The game went at the last press: the menu is drawn exactly as before it started.
    EXPECT_EQ(Slurp(shots / "end.png"), Slurp(shots / "menu.png"));
    EXPECT_NE(Slurp(shots / "end.png"), Slurp(shots / "dish.png"));
}

INSTANTIATE_TEST_SUITE_P(Plans, MealReplay, ::testing::ValuesIn(kPlans),
                         [](const ::testing::TestParamInfo<Plan>& info) {
                             return std::string(info.param.replay);
                         });

}  // namespace
