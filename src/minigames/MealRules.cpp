/*
 * Answers whether a dish, ingredient, staple or side item suits the meal, from constant tables.
 * The Judge functions find a row by name, decide right or wrong and return the verdict with its
 * text; a name in no table gives no verdict instead of a wrong one. Nothing is remembered between
 * calls: the ingredients added so far come from the caller, whose list must contain the earlier
 * ones for the limits and DishIsReady to work.
 */
#include "minigames/MealRules.h"

#include <algorithm>

namespace ViewCtrl::MiniGames {

namespace {

using Rule = DishRow::Rule;

constexpr std::string_view kNeedsMeat = "还是需要来点肉才行";
constexpr std::string_view kTooFat = "脂肪太高了，不能做这个哦！";

// A row holds the name, the rule, the praise, the refusal and the ingredients the dish needs. A
// text its rule can never reach stays empty. The closing true on 炒瓜果 makes either 胡萝卜 or 南瓜
// enough; the other dishes need everything they list.
constexpr DishRow kDishes[] = {
    // Steak is too hard to chew, spicy wings burn a sore mouth: never.
    {"牛扒", Rule::Refused, {}, "啃肉一时爽，牙梆痛三晌，别尝别尝！"},
    {"奥尔良鸡翅", Rule::Refused, {}, "鸡翅一时辣，溃疡口中炸，别啦别啦！"},
    // Mild dishes with protein suit every plan.
    {"虾仁炒蛋", Rule::Right, "清淡调味的虾仁炒蛋，是最妙的美味。", {}, {"虾", "鸡蛋"}},
    {"小鸡炖蘑菇", Rule::Right, "只要不放辣，美味口中炸！", {}, {"生鸡肉", "蘑菇"}},
    {"炖豆腐", Rule::Right, "炖豆腐能说啥，一句话，爽滑！", {}, {"豆腐"}},
    // Egg custard, porridge and vegetables: enough for the supplement plan only.
    {"蛋羹", Rule::OnlyPlan0, "蛋羹熬一熬，全身都是宝。", kNeedsMeat, {"鸡蛋"}},
    {"萝卜咸粥",
     Rule::OnlyPlan0,
     "如果一碗萝卜咸粥还没开胃，那就再来一碗。",
     kNeedsMeat,
     {"胡萝卜"}},
    {"炒瓜果",
     Rule::OnlyPlan0,
     "五颜六色的瓜果，甜甜的营养诱惑！",
     kNeedsMeat,
     {"胡萝卜", "南瓜"},
     true},
    {"炒白菜", Rule::OnlyPlan0, "只要别放糖，美味口中尝！", kNeedsMeat, {"白菜"}},
    {"炒绿菜", Rule::OnlyPlan0, "只要别放糖，补各种营养！", kNeedsMeat, {"菠菜"}},
    {"土豆丝", Rule::OnlyPlan0, "土豆清炒或醋溜，开胃极品有没有！", kNeedsMeat, {"土豆"}},
    // Beef and pork are too fat for the low-fat plan.
    {"牛肉粥", Rule::NotLowFat, "吃不了牛扒不开心，来顿牛肉粥不就美滋滋。", kTooFat, {"生牛肉"}},
    {"青菜炒猪肉",
     Rule::NotLowFat,
     "居家旅游必备菜，简单易炒做得快！",
     kTooFat,
     {"菠菜", "生猪肉"}},
};

// The dishes listed here decide only where an ingredient is accepted; what completes a dish is its
// needs in kDishes. 白菜, for example, is accepted in 青菜炒猪肉 but not needed for it. Names are
// compared exactly, so a spelling must agree across the tables.
constexpr DishIngredientRow kDishIngredients[] = {
    {"米醋", {"土豆丝"}, "加太多就会太酸，但不加好像又没味道。", "这道菜不适合加米醋"},
    {"豆腐", {"炖豆腐"}, "爽滑豆腐，入口即化！", "这道菜里面没有豆腐呀！"},
    {"生牛肉", {"牛肉粥"}, "牛肉搅碎吃起来不累。", "这道菜里面没有牛肉呀！"},
    {"南瓜", {"炒瓜果"}, "软绵南瓜，香甜绵润！", "这道菜里面没有南瓜呀！"},
    {"生猪肉", {"青菜炒猪肉"}, "猪肉养活了一代人啊！", "这道菜里面没有猪肉呀！"},
    {"生鸡肉", {"小鸡炖蘑菇"}, "白嫩鸡肉，营养丰富！", "这道菜里面没有鸡肉呀！"},
    {"蘑菇", {"小鸡炖蘑菇"}, "蘑菇香香！味道棒棒！", "这道菜里面没有蘑菇呀！"},
    {"土豆", {"土豆丝"}, "听说有的地方人不吃饭光吃土豆！", "这道菜里面没有土豆呀！"},
    {"虾", {"虾仁炒蛋"}, "清甜鲜虾，营养最佳！", "这道菜里面没有虾呀！"},
    {"胡萝卜", {"炒瓜果", "萝卜咸粥"}, "清脆胡萝卜，香甜可口！", "这道菜里面没有胡萝卜呀！"},
    {"鸡蛋", {"虾仁炒蛋", "蛋羹"}, "鸡蛋是最容易获得的蛋白质来源！", "这道菜里面没有鸡蛋呀！"},
    {"酱油", {"蛋羹", "炒绿菜", "炖豆腐"}, "酱油有点咸，少放点就好。", "这道菜不适合加酱油"},
    {"白菜", {"青菜炒猪肉", "炒白菜"}, "白菜清甜又爽口，多吃身体棒！", "这道菜里面没有白菜呀！"},
    {"菠菜", {"青菜炒猪肉", "炒绿菜", "炒瓜果"}, "多吃菠菜，力大无穷！", "这道菜里面没有菠菜呀！"},
};

// The first number is the limit in the listed dishes, the second the limit in any other. The last
// text is shown only when the limit is 0, which is why 盐 and 油 leave it empty.
constexpr MeasuredIngredientRow kMeasuredIngredients[] = {
    // Sugar: once in the three dishes that take it, never in the others.
    {"糖",
     {"小鸡炖蘑菇", "青菜炒猪肉", "炒瓜果"},
     1,
     0,
     "糖很甜，但是吃多会发胖哦！",
     "糖加太多咯！",
     "这道菜不适合加糖"},
    // Salt: once in the three mild dishes, twice in any other.
    {"盐",
     {"炒瓜果", "炖豆腐", "牛肉粥"},
     1,
     2,
     "盐能调味，但吃多了有害身体健康哦！",
     "盐加太多咯！",
     {}},
    // Oil: once in the four light dishes, twice in any other.
    {"油",
     {"小鸡炖蘑菇", "蛋羹", "土豆丝", "萝卜咸粥"},
     1,
     2,
     "油就是要加的刚刚好。",
     "油加太多咯！",
     {}},
    // Chilli oil hurts a wound: never.
    {"辣椒油", {}, 0, 0, {}, {}, "有人喜欢吃辣，但是对伤口不友好。"},
};

constexpr StapleRow kStaples[] = {
    // Soft porridge suits every plan, even a sore mouth.
    {"白粥", "清爽的白粥，嘴里有溃疡也能吃。"},
    {"小米粥", "小米粥的味道和白粥完全不一样！真香！"},
    // Harder staples are too much for the stomach on the high-protein plan.
    {"饭团", "最近大家都喜欢用紫菜包饭团，还挺好吃的。", true},
    {"凉面", "凉面滑溜溜，弹性十足！", true},
    {"面包", "面包有自己独特的香味，好好吃！", true},
    {"蒸包", "热腾腾的包子出炉的时候我已经流口水啦！", true},
};

constexpr FruitRow kFruits[] = {
    {"橘子", "橘子切成片，分给更多人。"},
    {"奇异果", "奇异果切成片，酸酸又甜甜，还能缓解便秘。"},
    {"香蕉", "香蕉切成片，有点奇怪。"},
    {"葡萄", "又大又圆的葡萄，切不了片啦。"},
    {"草莓", "草莓直接咬就可以啦，切成片也太精细了。"},
    {"苹果", "苹果切成片，清脆又香甜"},
};

// `key` points to the member holding the name, so one search serves tables of different row types.
// The result points into a constant table and stays valid for the whole run; it is null when no
// row matches.
template <class Rows, class Key>
auto FindRow(const Rows& rows, std::string_view name, Key key) -> decltype(&rows[0]) {
    for (const auto& row : rows)
        if (row.*key == name) return &row;
    return nullptr;
}

template <std::size_t N>
bool Lists(const std::string_view (&names)[N], std::string_view name) {
    // Unused slots of the fixed-size array are empty strings, so without the first test an empty
    // name would be found in them.
    return !name.empty() && std::find(std::begin(names), std::end(names), name) != std::end(names);
}

int Count(std::span<const std::string> added, std::string_view name) {
    return static_cast<int>(std::count(added.begin(), added.end(), name));
}

}  // namespace

std::span<const DishRow> DishRows() {
    return kDishes;
}

const DishRow* FindDish(std::string_view dish) {
    return FindRow(kDishes, dish, &DishRow::dish);
}

std::optional<MealVerdict> JudgeDish(MealType plan, std::string_view dish) {
    const DishRow* row = FindDish(dish);
    if (!row) return std::nullopt;
    bool right = false;
    switch (row->rule) {
        case Rule::Refused:
            right = false;
            break;
        case Rule::Right:
            right = true;
            break;
        case Rule::OnlyPlan0:
            right = plan == MealType::营养补充推荐餐;
            break;
        case Rule::NotLowFat:
            right = plan != MealType::低脂治疗餐;
            break;
    }
    // 牛肉粥 under 低脂治疗餐 comes out wrong with kTooFat, and under any other plan right with its
    // praise.
    return MealVerdict{right, right ? row->praise : row->refusal};
}

bool DishIsReady(std::string_view dish, std::span<const std::string> added) {
    const DishRow* row = FindDish(dish);
    // A dish without needs is never ready. Without this test `all` would stay true over the empty
    // slots, and 牛扒 would be ready with nothing added.
    if (!row || row->needs[0].empty()) return false;
    bool any = false, all = true;
    for (std::string_view need : row->needs) {
        if (need.empty()) continue;
        const bool there = Count(added, need) > 0;
        any = any || there;
        all = all && there;
    }
    // With only 南瓜 added, 炒瓜果 is ready through `any`; with only 菠菜 added, 青菜炒猪肉 is not, as 生猪肉 is
    // still missing.
    return row->anyOf ? any : all;
}

std::span<const DishIngredientRow> DishIngredientRows() {
    return kDishIngredients;
}

std::span<const MeasuredIngredientRow> MeasuredIngredientRows() {
    return kMeasuredIngredients;
}

std::optional<MealVerdict> JudgeIngredient(std::string_view dish, std::string_view ingredient,
                                           std::span<const std::string> added) {
    // Ingredients in this table have no limit: `added` is not consulted, so a repeat gets the same
    // verdict.
    if (const auto* row = FindRow(kDishIngredients, ingredient, &DishIngredientRow::ingredient)) {
        const bool fits = Lists(row->dishes, dish);
        return MealVerdict{fits, fits ? row->praise : row->refusal};
    }
    if (const auto* row =
            FindRow(kMeasuredIngredients, ingredient, &MeasuredIngredientRow::ingredient)) {
        const int limit = Lists(row->dishes, dish) ? row->limit : row->otherLimit;
        if (limit == 0) return MealVerdict{false, row->otherRefusal};
        // `added` must not yet contain the portion being judged. 盐 in 蛋羹 has a limit of 2: it fits
        // with 0 or 1 already in and is refused with 2.
        const bool fits = Count(added, ingredient) < limit;
        return MealVerdict{fits, fits ? row->praise : row->refusal};
    }
    return std::nullopt;
}

std::span<const StapleRow> StapleRows() {
    return kStaples;
}

std::optional<MealVerdict> JudgeStaple(MealType plan, std::string_view staple) {
    const StapleRow* row = FindRow(kStaples, staple, &StapleRow::staple);
    if (!row) return std::nullopt;
    if (row->refusedForHighProtein && plan == MealType::高蛋白饮食套餐)
        return MealVerdict{false, kStapleRefusal};
    return MealVerdict{true, row->text};
}

std::span<const FruitRow> FruitRows() {
    return kFruits;
}

const FruitRow* FindFruit(std::string_view fruit) {
    return FindRow(kFruits, fruit, &FruitRow::fruit);
}

// Only 低脂治疗餐 restricts the side, to kLowFatSide alone; under other plans any string passes, even
// one no table knows.
bool SideAllowed(MealType plan, std::string_view item) {
    return plan != MealType::低脂治疗餐 || item == kLowFatSide;
}

}  // namespace ViewCtrl::MiniGames
