#pragma once
// The diet rules of the meal game (MiniGame23_5Meal), as rows: which dish suits which
// diet plan, which ingredient belongs in which dish and how often, which staple a plan
// refuses, what each fruit says, and which side items a plan allows. Every row carries the
// words the game says, so the game only looks a row up and shows it.
//
// Sections: plans - dishes - ingredients - staples - fruits - side items.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"

namespace ViewCtrl::MiniGames {

// ---- plans

// The diet plan of one meal game, set in its template.
enum class MealType : std::int32_t {
    营养补充推荐餐 = 0,  // nutritional supplement: every mild dish, vegetables too
    高蛋白饮食套餐 = 1,  // high protein: a dish with meat, fish or egg; only porridge
    低脂治疗餐 = 2,      // low fat: no beef or pork dishes; only egg as a side item
};

// The five steps, for authors and tools; the game follows its panels, not this.
enum class CookingSteps : std::int32_t { 选菜品 = 0, 选原料, 切水果, 选主食, 选辅食, 成功 };

// What the game answers a choice with: accepted or refused, and the words it shows.
struct MealVerdict {
    bool accepted = false;
    std::string_view text;
};

// ---- dishes

struct DishRow {
    enum class Rule {
        Refused,    // never (hard or spicy food hurts a sore mouth)
        Right,      // every plan
        OnlyPlan0,  // only the supplement plan: the others need meat
        NotLowFat,  // every plan but the low-fat one
    };
    std::string_view dish;
    Rule rule = Rule::Refused;
    std::string_view praise;   // when right
    std::string_view refusal;  // when refused
    // The ingredients that make it ready: all of them, or any one with `anyOf`.
    std::string_view needs[2] = {};
    bool anyOf = false;
};

std::span<const DishRow> DishRows();
const DishRow* FindDish(std::string_view dish);
// The answer to picking `dish` under `plan`; none for a dish of no row.
std::optional<MealVerdict> JudgeDish(MealType plan, std::string_view dish);
// Whether `added` holds what `dish` needs (never for a dish of no row or no needs).
bool DishIsReady(std::string_view dish, std::span<const std::string> added);

// ---- ingredients

// An ingredient that belongs to some dishes only.
struct DishIngredientRow {
    std::string_view ingredient;
    std::string_view dishes[3] = {};
    std::string_view praise;
    std::string_view refusal;
};

// An ingredient allowed a number of times: `limit` for the dishes listed, `otherLimit`
// for every other dish (0: refused there with `otherRefusal`, else with `refusal`).
struct MeasuredIngredientRow {
    std::string_view ingredient;
    std::string_view dishes[4] = {};
    int limit = 0;
    int otherLimit = 0;
    std::string_view praise;
    std::string_view refusal;       // too much of it
    std::string_view otherRefusal;  // none at all in this dish
};

std::span<const DishIngredientRow> DishIngredientRows();
std::span<const MeasuredIngredientRow> MeasuredIngredientRows();
// The answer to adding `ingredient` to `dish` with `added` in the pot already; none for
// an ingredient of no row.
std::optional<MealVerdict> JudgeIngredient(std::string_view dish, std::string_view ingredient,
                                           std::span<const std::string> added);

// ---- staples

struct StapleRow {
    std::string_view staple;
    std::string_view text;  // when accepted
    bool refusedForHighProtein = false;
};

std::span<const StapleRow> StapleRows();
inline constexpr std::string_view kStapleRefusal = "胃不舒服，别吃这么硬的了。";
// The answer to choosing `staple` under `plan`; none for a staple of no row.
std::optional<MealVerdict> JudgeStaple(MealType plan, std::string_view staple);

// ---- fruits

struct FruitRow {
    std::string_view fruit;
    std::string_view text;
};

std::span<const FruitRow> FruitRows();
const FruitRow* FindFruit(std::string_view fruit);
// The fruit never put on the board during treatment, and what the game says to it.
inline constexpr std::string_view kForbiddenFruit = "柚子";
inline constexpr std::string_view kForbiddenFruitText = "注意！！柚子，治疗期间不能吃哦！！！";

// ---- side items

inline constexpr std::string_view kLowFatSide = "鸡蛋";
inline constexpr std::string_view kSideRefusal = "别加这个，脂肪太多";
inline constexpr int kMaxSides = 3;
// Whether `plan` allows the side item `item` (the low-fat plan: egg only).
bool SideAllowed(MealType plan, std::string_view item);

}  // namespace ViewCtrl::MiniGames

BB_ENUM_NAMES(ViewCtrl::MiniGames::MealType, "营养补充推荐餐", "高蛋白饮食套餐", "低脂治疗餐");
BB_ENUM_NAMES(ViewCtrl::MiniGames::CookingSteps, "选菜品", "选原料", "切水果", "选主食", "选辅食",
              "成功");
