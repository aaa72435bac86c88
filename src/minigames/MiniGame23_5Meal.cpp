/*
 * Runs a five-step meal game as a chain of panels in which the visible panel is itself the record
 * of the current step. Button operations judge a choice by the meal rules, write the hint and
 * store the choice; a finished step only raises the win sign. Update then waits for a press while
 * that sign shows and swaps panels or ends the game, so step code never moves past panel 2 by
 * itself. The second half plans taps for an automatic solver, reading the same state and the same
 * button bindings, and has to simulate panels that are not open yet.
 */
#include "minigames/MiniGame23_5Meal.h"

#include <algorithm>
#include <variant>

#include "engine/Binding.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

// The press after the fifth step ends the game: removed at once, no sound, and in story
// mode the dialog goes on at section 13 of the event that started it (s14_e01).
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = false,
                       .removalDelay = 0,
                       .eventID = "s14_e01",
                       .section = 13,
                       .form = ReturnForm::当前事件};

// Views of literals, copied into a std::string at each SetHint call. This one replaces the comment
// of the last ingredient at once, because Panel2Check runs right after that comment is set.
constexpr std::string_view kReady = "食材已经准备妥当，来点调味，可以开火做菜咯！";
constexpr std::string_view kNotEnough = "食材还不够啊！";
constexpr std::string_view kCut = "切好啦";
constexpr std::string_view kNoFruit = "不想吃水果？水果很有营养哒！";
constexpr std::string_view kSideAdded = "加点这个就很美味";
constexpr std::string_view kSidesFull = "不能再加了，肚子要喝爆啦！";
constexpr std::string_view kMealDone = "营养补充套餐完成啦！";
constexpr std::string_view kThinkAgain = "再想想？";

// What the going-on press says on arriving at panels 3, 4 and 5.
constexpr std::string_view kArrival[] = {"选一个主食吧！", "切点水果吧！", "再搞点辅食吧！"};

// An unset reference is skipped, so callers can pass optional template parts without testing them.
void SetShown(const Engine::ObjectRef& object, bool shown) {
    if (object) object->SetActive(shown);
}
// Switches the widget's whole object, and with it whatever else sits on that object; EnableWidget
// switches just the component.
template <class T>
void SetShown(const Engine::Ref<T>& widget, bool shown) {
    if (T* w = widget.Get()) w->Object()->SetActive(shown);
}
// Leaves the object active and turns only the widget on or off, as the board picture and the
// side-item marks need.
template <class T>
void EnableWidget(const Engine::Ref<T>& widget, bool enabled) {
    if (T* w = widget.Get()) w->SetEnabled(enabled);
}
}  // namespace

// The hint line, win sign and back button are registered by MiniGameBase::Describe, so only this
// game's own members are listed here.
void MiniGame23_5Meal::Describe(Engine::TypeBuilder<MiniGame23_5Meal>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("mealType", &MiniGame23_5Meal::mealType);
    b.Field("panels", &MiniGame23_5Meal::panels);
    b.Field("chosenMeal", &MiniGame23_5Meal::chosenMeal);
    b.Field("panel2Element", &MiniGame23_5Meal::panel2Element);
    b.Field("panel3Element", &MiniGame23_5Meal::panel3Element);
    b.Field("panel4Element", &MiniGame23_5Meal::panel4Element);
    b.Field("panel5Element", &MiniGame23_5Meal::panel5Element);
    b.Field("fireUpPot", &MiniGame23_5Meal::fireUpPot);
    b.Field("shutDownPot", &MiniGame23_5Meal::shutDownPot);
    b.Field("mealNameText", &MiniGame23_5Meal::mealNameText);
    b.Field("stapleFood", &MiniGame23_5Meal::stapleFood);
    b.Field("baiZhou", &MiniGame23_5Meal::baiZhou);
    b.Field("fanTuan", &MiniGame23_5Meal::fanTuan);
    b.Field("liangMian", &MiniGame23_5Meal::liangMian);
    b.Field("mianBao", &MiniGame23_5Meal::mianBao);
    b.Field("xiaoMiZhou", &MiniGame23_5Meal::xiaoMiZhou);
    b.Field("zhenBao", &MiniGame23_5Meal::zhenBao);
    b.Field("innerFruitPos", &MiniGame23_5Meal::innerFruitPos);
    b.Field("appleImg", &MiniGame23_5Meal::appleImg);
    b.Field("grapeImg", &MiniGame23_5Meal::grapeImg);
    b.Field("kiwiImg", &MiniGame23_5Meal::kiwiImg);
    b.Field("bananaImg", &MiniGame23_5Meal::bananaImg);
    b.Field("strawBerryImg", &MiniGame23_5Meal::strawBerryImg);
    b.Field("orangeImg", &MiniGame23_5Meal::orangeImg);
    b.Field("apple", &MiniGame23_5Meal::apple);
    b.Field("grape", &MiniGame23_5Meal::grape);
    b.Field("kiwi", &MiniGame23_5Meal::kiwi);
    b.Field("banana", &MiniGame23_5Meal::banana);
    b.Field("strawberry", &MiniGame23_5Meal::strawberry);
    b.Field("orange", &MiniGame23_5Meal::orange);
    b.Field("appleSlice", &MiniGame23_5Meal::appleSlice);
    b.Field("grapeSlice", &MiniGame23_5Meal::grapeSlice);
    b.Field("kiwiSlice", &MiniGame23_5Meal::kiwiSlice);
    b.Field("bananaSlice", &MiniGame23_5Meal::bananaSlice);
    b.Field("strawberrySlice", &MiniGame23_5Meal::strawberrySlice);
    b.Field("orangeSlice", &MiniGame23_5Meal::orangeSlice);
    b.Field("nextPanel", &MiniGame23_5Meal::nextPanel);
    b.Field("amountShow", &MiniGame23_5Meal::amountShow);
    b.Field("amount", &MiniGame23_5Meal::amount);
    b.Field("mealResult", &MiniGame23_5Meal::mealResult);
    // The solver looks buttons up by these operation strings, for example button("Panel4Cut").
    // Renaming one here without the solver and the template's bindings leaves that button unfound.
    b.Operation("RightElement", &MiniGame23_5Meal::RightElement);
    b.Operation("AddPanel2Element", &MiniGame23_5Meal::AddPanel2Element);
    b.Operation("Panel2Done", &MiniGame23_5Meal::Panel2Done);
    b.Operation("AddPanel3Element", &MiniGame23_5Meal::AddPanel3Element);
    b.Operation("Panel3Done", &MiniGame23_5Meal::Panel3Done);
    b.Operation("AddPanel4Element", &MiniGame23_5Meal::AddPanel4Element);
    b.Operation("Panel4Cut", &MiniGame23_5Meal::Panel4Cut);
    b.Operation("Panel4Done", &MiniGame23_5Meal::Panel4Done);
    b.Operation("AddPanel5Element", &MiniGame23_5Meal::AddPanel5Element);
    b.Operation("Panel5Done", &MiniGame23_5Meal::Panel5Done);
    b.Operation("LastStep", &MiniGame23_5Meal::LastStep);
}

// GameLeave reads this rule. Its form is 当前事件, so GameToDialog passes on just section 13 and
// leaves the event name unused.
GameEnd MiniGame23_5Meal::EndRule() const {
    return kEnd;
}

// ---- the parts

std::vector<std::string> MiniGame23_5Meal::MissingParts() const {
    // Collects every gap instead of stopping at the first, so one log line can name them together.
    // Parts not asked for here, such as mealNameText, are tested where they are used.
    std::vector<std::string> missing;
    if (panels.size() != kPanels)
        missing.push_back("panels (" + std::to_string(panels.size()) + " of " +
                          std::to_string(kPanels) + ")");
    // Names are zero-based like the field, so an empty fruit panel is reported as panels[3]
    // although the game counts it as panel 4. Entries past the fifth are covered by the size check
    // above.
    for (std::size_t i = 0; i < panels.size() && i < kPanels; ++i)
        if (!panels[i]) missing.push_back("panels[" + std::to_string(i) + "]");
    const auto need = [&](bool there, const char* name) {
        if (!there) missing.push_back(name);
    };
    need(hintText.Get(), "hintText");
    need(bool(winSign), "winSign");
    need(bool(fireUpPot), "fireUpPot");
    need(bool(shutDownPot), "shutDownPot");
    need(stapleFood.Get(), "stapleFood");
    need(innerFruitPos.Get(), "innerFruitPos");
    need(bool(nextPanel), "nextPanel");
    need(bool(mealResult), "mealResult");
    // The count must match exactly and no mark may be empty, since AddPanel5Element turns the
    // side-item count directly into an index.
    need(amountShow.size() == kMaxSides &&
             std::all_of(amountShow.begin(), amountShow.end(),
                         [](const auto& mark) { return mark.Get() != nullptr; }),
         "amountShow (3 marks)");
    return missing;
}

void MiniGame23_5Meal::OnEnable() {
    MiniGameBase::OnEnable();
    const std::vector<std::string> missing = MissingParts();
    // Stored on each activation, so a template completed in the meantime plays normally the next
    // time. Update acts on the flag; nothing is ended from here.
    incomplete_.value = !missing.empty();
    if (!incomplete_.value) return;
    std::string list;
    for (const std::string& part : missing) list += (list.empty() ? "" : ", ") + part;
    Engine::Log::Write(Object()->name + ": the meal cannot be played without " + list +
                       "; the game ends at once");
}

// Returns the lowest panel whose own active flag is set: with panels[2] active and the two before
// it hidden the result is 3. Parents are not considered, and two active panels count as the lower
// one.
int MiniGame23_5Meal::ShownPanel() const {
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i] && panels[i]->activeSelf()) return static_cast<int>(i) + 1;
    return 0;
}

// Takes the 1-based number and ignores one outside the list, so 0 from ShownPanel does nothing.
void MiniGame23_5Meal::ShowPanel(int number, bool shown) {
    if (number >= 1 && number <= static_cast<int>(panels.size()))
        SetShown(panels[number - 1], shown);
}

// ---- going on

void MiniGame23_5Meal::Update() {
    if (HasEnded()) return;
    if (incomplete_.value) {
        // A broken template must not hold the story: the game goes as if it were done.
        BeginEnd();
        GameLeave();
        return;
    }
    // Any press counts while the sign shows, wherever it lands; without the sign, presses matter
    // only to the buttons.
    if (!Engine::Input::PointerDown() || !winSign || !winSign->activeSelf()) return;
    // Hidden before moving on, so that one finished step gives one advance. Left showing, the next
    // press would skip a panel.
    winSign->SetActive(false);
    // Read before the swap, because for a moment two panels are active. From panel 2 the swap
    // shows 3, hides 2 and takes kArrival[0], the staple prompt; from panel 4 it takes
    // kArrival[2].
    const int shown = ShownPanel();
    if (shown >= 2 && shown <= 4) {
        ShowPanel(shown + 1, true);
        ShowPanel(shown, false);
        isReady_.value = false;
        SetHint(std::string(kArrival[shown - 2]));
    } else if (shown == 5) {
        isReady_.value = false;
        // Marks the game ended first, which makes the operations return early through HasEnded;
        // GameLeave then does the removal and the return to the dialog.
        BeginEnd();
        GameLeave();
    }
}

// ---- step 1: the dish

void MiniGame23_5Meal::Panel1(std::string message, bool right) {
    // A refused dish changes only the hint and the sound, so panel 1 stays open for another pick.
    // Step 1 is the one step that goes on without the win sign.
    SetHint(std::move(message));
    if (right) {
        ShowPanel(1, false);
        ShowPanel(2, true);
        PlaySound(Sound::正确);
    } else {
        PlaySound(Sound::错误);
    }
}

void MiniGame23_5Meal::RightElement(std::string mealName) {
    if (HasEnded()) return;
    // A dish the rules have no verdict for gives no hint, no sound and no panel change, but its
    // name is still recorded below.
    if (const std::optional<MealVerdict> verdict = JudgeDish(mealType, mealName))
        Panel1(std::string(verdict->text), verdict->accepted);
    // Refused dishes are recorded too. Panel 2 opens from here only on an accepted pick, which
    // overwrites the name before step 2 reads it.
    chosenMeal = mealName;
    if (Engine::Text* name = mealNameText.Get()) name->text = "做" + mealName;
}

// ---- step 2: the ingredients and the pot

int MiniGame23_5Meal::GetElement(const std::vector<std::string>& list, const std::string& element) {
    // Counts repeats, since panel2Element holds one entry per addition: the same ingredient added
    // twice gives 2.
    return static_cast<int>(std::count(list.begin(), list.end(), element));
}

void MiniGame23_5Meal::AddPanel2Element(std::string elementName) {
    if (HasEnded()) return;
    // Judged against the list as it was before this tap, so the new ingredient must be appended
    // only afterwards. No verdict means no hint and no sound.
    if (const std::optional<MealVerdict> verdict =
            JudgeIngredient(chosenMeal, elementName, panel2Element)) {
        SetHint(std::string(verdict->text));
        PlaySound(verdict->accepted ? Sound::正确 : Sound::错误);
        if (verdict->accepted) panel2Element.push_back(elementName);
    }
    // Once the dish is ready the check is skipped, so the comment on a further ingredient is not
    // replaced by the ready message.
    if (!isReady_.value) Panel2Check();
}

void MiniGame23_5Meal::Panel2Check() {
    if (!DishIsReady(chosenMeal, panel2Element)) return;
    SetHint(std::string(kReady));
    isReady_.value = true;
}

void MiniGame23_5Meal::Panel2Done() {
    if (HasEnded()) return;
    // The flag comes from Panel2Check, and LastStep clears it together with the ingredients, so a
    // dish has to be filled again after going back.
    if (!isReady_.value) {
        SetHint(std::string(kNotEnough));
        return;
    }
    // The two pots are separate objects, swapped to light the fire; LastStep swaps them back.
    SetShown(shutDownPot, false);
    SetShown(fireUpPot, true);
    SetHint("香喷喷的" + chosenMeal + "出锅咯！");
    Activate(winSign);
}

// ---- step 3: the staple

Engine::Sprite* MiniGame23_5Meal::StapleSprite(std::string_view staple) const {
    // A staple newly accepted by the rules needs a branch here as well, otherwise its picture is
    // shown with a null sprite.
    if (staple == "白粥") return baiZhou;
    if (staple == "小米粥") return xiaoMiZhou;
    if (staple == "饭团") return fanTuan;
    if (staple == "凉面") return liangMian;
    if (staple == "面包") return mianBao;
    if (staple == "蒸包") return zhenBao;
    return nullptr;
}

void MiniGame23_5Meal::AddPanel3Element(std::string elementName) {
    if (HasEnded()) return;
    const std::optional<MealVerdict> verdict = JudgeStaple(mealType, elementName);
    // A staple without a verdict leaves hint, picture and choice as they were.
    if (!verdict) return;
    SetHint(std::string(verdict->text));
    if (!verdict->accepted) {
        SetShown(stapleFood, false);
        return;
    }
    if (Engine::Image* picture = stapleFood.Get()) {
        picture->sprite = StapleSprite(elementName);
        picture->Object()->SetActive(true);
    }
    // Kept for the closing line of step 5, which joins the dish and the staple.
    panel3Element = elementName;
}

void MiniGame23_5Meal::Panel3Done() {
    if (HasEnded()) return;
    Activate(winSign);
}

// ---- step 4: the fruit

std::optional<MiniGame23_5Meal::FruitPicture> MiniGame23_5Meal::PictureOf(
    std::string_view fruit) const {
    // The image may be null if the template leaves it unset, so code that changes it tests it
    // first. A name without a branch, including the empty one, gives no picture.
    if (fruit == "橘子") return FruitPicture{orangeImg.Get(), orange, orangeSlice};
    if (fruit == "奇异果") return FruitPicture{kiwiImg.Get(), kiwi, kiwiSlice};
    if (fruit == "香蕉") return FruitPicture{bananaImg.Get(), banana, bananaSlice};
    if (fruit == "葡萄") return FruitPicture{grapeImg.Get(), grape, grapeSlice};
    if (fruit == "草莓") return FruitPicture{strawBerryImg.Get(), strawberry, strawberrySlice};
    if (fruit == "苹果") return FruitPicture{appleImg.Get(), apple, appleSlice};
    return std::nullopt;
}

void MiniGame23_5Meal::AddPanel4Element(std::string elementName) {
    if (HasEnded()) return;
    // Tested before the table lookup because this fruit has its own refusal text. The board
    // picture is turned off so that no fruit seems to lie there.
    if (elementName == kForbiddenFruit) {
        SetHint(std::string(kForbiddenFruitText));
        EnableWidget(innerFruitPos, false);
        return;
    }
    const FruitRow* row = FindFruit(elementName);
    if (!row) return;
    SetHint(std::string(row->text));
    if (Engine::Image* board = innerFruitPos.Get()) {
        // The result is dereferenced directly, so a fruit added to the table FindFruit searches
        // must also get a branch in PictureOf.
        board->sprite = PictureOf(elementName)->whole;
        board->SetEnabled(true);
    }
    panel4Element = elementName;
    // A new fruit has to be cut before the way on appears again; Panel4Cut shows it.
    SetShown(nextPanel, false);
}

void MiniGame23_5Meal::Panel4Cut() {
    if (HasEnded()) return;
    SetHint(std::string(kCut));
    // With no fruit chosen PictureOf finds nothing and this step is skipped, yet the way on still
    // appears below.
    if (const auto picture = PictureOf(panel4Element); picture && picture->image)
        picture->image->sprite = picture->slice;
    EnableWidget(innerFruitPos, false);
    SetShown(nextPanel, true);
}

void MiniGame23_5Meal::Panel4Done() {
    if (HasEnded()) return;
    // Cutting an empty board also reveals the way on, so this test is what keeps the step from
    // finishing without a fruit.
    if (panel4Element.empty()) {
        SetHint(std::string(kNoFruit));
        return;
    }
    Activate(winSign);
}

void MiniGame23_5Meal::ResetFruitPictures() {
    // Goes over the whole table, because several fruits may have been cut in turn and not just the
    // one stored last.
    for (const FruitRow& row : FruitRows())
        if (const auto picture = PictureOf(row.fruit); picture && picture->image)
            picture->image->sprite = picture->whole;
}

void MiniGame23_5Meal::ClearStaple() {
    SetShown(stapleFood, false);
    panel3Element.clear();
}

void MiniGame23_5Meal::ClearBoard() {
    ResetFruitPictures();
    EnableWidget(innerFruitPos, false);
    panel4Element.clear();
}

// ---- step 5: the side items

void MiniGame23_5Meal::AddPanel5Element(std::string elementName) {
    if (HasEnded()) return;
    if (!SideAllowed(mealType, elementName)) {
        SetHint(std::string(kSideRefusal));
        return;
    }
    SetHint(std::string(kSideAdded));
    ++amount;
    // The count is capped, not the tap. The third item gives 3, the full message and the third
    // mark; a fourth gives 4, is set back to 3 and enables the same mark again.
    if (amount >= kMaxSides) {
        amount = kMaxSides;
        SetHint(std::string(kSidesFull));
    }
    // The count is 1-based and the marks 0-based, so the first item lights amountShow[0].
    if (amount >= 1 && amount <= static_cast<int>(amountShow.size()))
        EnableWidget(amountShow[amount - 1], true);
}

void MiniGame23_5Meal::Panel5Done() {
    if (HasEnded()) return;
    SetShown(mealResult, true);
    Activate(winSign);
    // Joins dish, staple and closing text without separators; with 白粥 as the staple, that word
    // stands directly between the other two.
    SetHint(chosenMeal + panel3Element + std::string(kMealDone));
}

// ---- going back

void MiniGame23_5Meal::LastStep(int currentPanel) {
    if (HasEnded()) return;
    // The number comes from the button's binding, so it is checked before use. Panel 1 has nothing
    // before it.
    if (currentPanel < 2 || currentPanel > kPanels) {
        Engine::Log::Write(Object()->name + ": LastStep has no panel " +
                           std::to_string(currentPanel) + " to go back from (2 to 5)");
        return;
    }
    ShowPanel(currentPanel, false);
    ShowPanel(currentPanel - 1, true);
    // Clears the step being left and the one returned to, so both start over: from panel 4 that is
    // the staple and the fruit. From panel 2 only the ingredients go, since the next accepted pick
    // overwrites the dish.
    switch (currentPanel) {
        case 2:
            panel2Element.clear();
            break;
        case 3:
            panel2Element.clear();
            ClearStaple();
            break;
        case 4:
            ClearStaple();
            ClearBoard();
            break;
        case 5:
            ClearBoard();
            amount = 0;
            for (const auto& mark : amountShow) EnableWidget(mark, false);
            break;
    }
    SetHint(std::string(kThinkAgain));
    isReady_.value = false;
    SetShown(shutDownPot, true);
    SetShown(fireUpPot, false);
}

// ---- the solver: a dish the plan allows, what it needs, an allowed staple, a cut fruit,
// no side item, and a press on the sign after each step

namespace {
// The button under the game that calls `operation` (with `argument`, when given), shown
// or not: the later panels are hidden while the solver plans them.
const Engine::SceneObject* FindButton(const Engine::SceneObject& object, const MiniGameBase& game,
                                      std::string_view operation, std::string_view argument) {
    // Depth first, the object itself before its children. An empty argument accepts any binding of
    // the operation; otherwise the binding must hold a string equal to it, so a numeric argument
    // never matches.
    if (const auto* button = object.GetComponent<Engine::Button>())
        for (const Engine::Binding& binding : button->onClick) {
            const std::string* given = std::get_if<std::string>(&binding.argument);
            if (binding.target.Get() == &game && binding.operation == operation &&
                (argument.empty() || (given && *given == argument)))
                return &object;
        }
    for (const auto& child : object.Children())
        if (const Engine::SceneObject* found = FindButton(*child, game, operation, argument))
            return found;
    return nullptr;
}

GameMoves SolveMiniGame23_5Meal(const MiniGameBase& base) {
    // The cast is unchecked, which holds because this function is registered only under this
    // game's name.
    const auto& game = static_cast<const MiniGame23_5Meal&>(base);
    const Engine::SceneObject& root = *game.Object();
    // An incomplete template ends by itself in the game's next frame.
    if (!game.MissingParts().empty()) return {{GameMove::Kind::Wait, "", 0}};
    GameMoves moves;
    bool found = true;
    // A missing button does not stop the plan at once; it clears `found`, which ends the loop
    // after the current panel and discards the moves.
    const auto tap = [&](const Engine::SceneObject* target) {
        if (target)
            moves.push_back({GameMove::Kind::Tap, PathUnder(root, *target)});
        else
            found = false;
        return target != nullptr;
    };
    const auto button = [&](std::string_view operation, std::string_view argument = {}) {
        return FindButton(root, game, operation, argument);
    };
    // Used below without a null test, because the MissingParts check above has already ruled out
    // an unset sign.
    const Engine::SceneObject* sign = game.winSign.Get();
    int panel = game.ShownPanel();
    if (panel == 0) return {};
    // The step is already done, so the sign is pressed first. On panel 5 that press ends the game;
    // on panels 2 to 4 it moves on, and planning starts at the next panel.
    if (sign->activeSelf()) {
        tap(sign);
        if (panel == 1 || panel == MiniGame23_5Meal::kPanels) return moves;
        ++panel;
    }
    // Needed when planning starts at panel 2; starting from panel 1 overwrites it with the dish
    // picked there.
    std::string dish = game.chosenMeal;
    for (; panel <= MiniGame23_5Meal::kPanels && found; ++panel) {
        switch (panel) {
            case 1: {
                const DishRow* pick = nullptr;
                for (const DishRow& row : DishRows())
                    if (JudgeDish(game.mealType, row.dish)->accepted &&
                        button("RightElement", row.dish)) {
                        pick = &row;
                        break;
                    }
                if (!pick) return {};
                tap(button("RightElement", pick->dish));
                dish = pick->dish;
                break;
            }
            case 2: {
                const DishRow* row = FindDish(dish);
                if (!row) return {};
                // Readiness describes the open panel only. For a panel reached later in the plan
                // it says nothing, so the ingredients are planned from scratch.
                if (!game.IsReady() || panel != game.ShownPanel()) {
                    const bool fresh = panel != game.ShownPanel();
                    for (std::string_view need : row->needs) {
                        if (need.empty()) continue;
                        // Ingredients already in the pot are not tapped again, but only if this
                        // panel is really open; a fresh one counts as empty.
                        const bool have = !fresh && MiniGame23_5Meal::GetElement(
                                                        game.panel2Element, std::string(need)) > 0;
                        if (!have) tap(button("AddPanel2Element", need));
                        // For an anyOf dish the first named ingredient is enough: needs A and B
                        // give one tap on A, where another dish would get both.
                        if (row->anyOf) break;
                    }
                }
                tap(button("Panel2Done"));
                tap(sign);
                break;
            }
            case 3:
                for (const StapleRow& row : StapleRows())
                    if (JudgeStaple(game.mealType, row.staple)->accepted &&
                        button("AddPanel3Element", row.staple)) {
                        tap(button("AddPanel3Element", row.staple));
                        break;
                    }
                tap(button("Panel3Done"));
                tap(sign);
                break;
            case 4: {
                // The stored fruit belongs to the open panel; for a panel still ahead, a fruit is
                // picked and cut anew.
                const bool here = panel == game.ShownPanel();
                if (!here || game.panel4Element.empty()) {
                    const FruitRow* pick = nullptr;
                    for (const FruitRow& row : FruitRows())
                        if (button("AddPanel4Element", row.fruit)) {
                            pick = &row;
                            break;
                        }
                    if (!pick) return {};
                    tap(button("AddPanel4Element", pick->fruit));
                    tap(button("Panel4Cut"));
                } else if (game.nextPanel && !game.nextPanel->activeSelf()) {
                    tap(button("Panel4Cut"));
                }
                tap(button("Panel4Done"));
                tap(sign);
                break;
            }
            case 5:
                // Panel5Done asks for no side item, so none is planned.
                tap(button("Panel5Done"));
                tap(sign);
                break;
        }
    }
    // A plan with a gap would stall halfway, so none is returned at all.
    if (!found) return {};
    return moves;
}
// The initialiser does the work: the solver is registered during static initialisation, and the
// bool only gives the call a place to run.
const bool kSolver = RegisterSolver("MiniGame23_5Meal", &SolveMiniGame23_5Meal);
}  // namespace

}  // namespace ViewCtrl::MiniGames
