#pragma once
// MiniGame23_5Meal, game 23: a meal for a patient's diet, in five steps, one panel each:
// pick a dish, put its ingredients in the pot and cook it, pick a staple food, cut a
// fruit, add side items. Every choice is commented in the hint line; what the diet plan
// (`mealType`) forbids is refused with its reason (the rows of minigames/MealRules.h).
// A done step shows the win sign, and the next press goes on to the next panel; the press
// after the fifth step ends the game at once, and in story mode the dialog goes on.
//
// Template: the five panels in `panels` (dish, ingredients, staple, fruit, side); dish
// buttons bind RightElement, ingredient buttons AddPanel2Element (cook: Panel2Done),
// staple buttons AddPanel3Element (Panel3Done), fruit buttons AddPanel4Element (knife:
// Panel4Cut, done: Panel4Done inside `nextPanel`), side items AddPanel5Element
// (Panel5Done); each panel from the second has a back button LastStep(its number).
// A template that lacks a part (MissingParts) is an error of the content check; played
// anyway, the game logs what is missing and ends at once instead of holding the story.

#include <string>
#include <vector>

#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "minigames/MealRules.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame23_5Meal : public MiniGameBase {
    BB_COMPONENT(MiniGame23_5Meal)
  public:
    static constexpr int kPanels = 5;

    MealType mealType = MealType::营养补充推荐餐;
    std::vector<Engine::ObjectRef> panels;   // dish, ingredients, staple, fruit, side
    std::string chosenMeal;                  // the dish last picked
    std::vector<std::string> panel2Element;  // ingredients added, one entry per addition
    std::string panel3Element;               // the staple chosen ("" for none)
    std::string panel4Element;               // the fruit last put on the board ("" for none)
    std::string panel5Element;               // for authors; the rules do not read it
    Engine::ObjectRef fireUpPot;             // the pot with the fire on
    Engine::ObjectRef shutDownPot;           // the pot with the fire off
    Engine::Ref<Engine::Text> mealNameText;  // "做" + the dish
    Engine::Ref<Engine::Image> stapleFood;   // the chosen staple's picture
    Engine::Sprite* baiZhou = nullptr;
    Engine::Sprite* fanTuan = nullptr;
    Engine::Sprite* liangMian = nullptr;
    Engine::Sprite* mianBao = nullptr;
    Engine::Sprite* xiaoMiZhou = nullptr;
    Engine::Sprite* zhenBao = nullptr;
    Engine::Ref<Engine::Image> innerFruitPos;  // the fruit on the cutting board
    Engine::Ref<Engine::Image> appleImg, grapeImg, kiwiImg, bananaImg, strawBerryImg, orangeImg;
    Engine::Sprite* apple = nullptr;
    Engine::Sprite* grape = nullptr;
    Engine::Sprite* kiwi = nullptr;
    Engine::Sprite* banana = nullptr;
    Engine::Sprite* strawberry = nullptr;
    Engine::Sprite* orange = nullptr;
    Engine::Sprite* appleSlice = nullptr;
    Engine::Sprite* grapeSlice = nullptr;
    Engine::Sprite* kiwiSlice = nullptr;
    Engine::Sprite* bananaSlice = nullptr;
    Engine::Sprite* strawberrySlice = nullptr;
    Engine::Sprite* orangeSlice = nullptr;
    Engine::ObjectRef nextPanel;                         // the fruit panel's way on
    std::vector<Engine::Ref<Engine::Image>> amountShow;  // one mark per side item, 3
    int amount = 0;                                      // side items added, 0 to 3
    Engine::ObjectRef mealResult;                        // the finished meal

    // Step 1: a dish button. Right: the ingredient panel, 正确; refused: 错误. Always
    // `chosenMeal` and "做" + the dish.
    void RightElement(std::string mealName);
    // Step 2: an ingredient button, then the cook button.
    void AddPanel2Element(std::string elementName);
    void Panel2Done();
    // Step 3: a staple button, then done.
    void AddPanel3Element(std::string elementName);
    void Panel3Done();
    // Step 4: a fruit button, the knife, then done.
    void AddPanel4Element(std::string elementName);
    void Panel4Cut();
    void Panel4Done();
    // Step 5: a side-item button, then done.
    void AddPanel5Element(std::string elementName);
    void Panel5Done();
    // A back button of panel `currentPanel` (2 to 5): one panel back, with its resets.
    void LastStep(int currentPanel);

    // How many entries of `list` equal `element`.
    static int GetElement(const std::vector<std::string>& list, const std::string& element);
    // The parts the game cannot be played without, by field name ("panels[3]"); empty
    // when the template is whole. The content check reports them.
    std::vector<std::string> MissingParts() const;
    // The 1-based number of the panel shown, 0 for none.
    int ShownPanel() const;
    bool IsReady() const { return isReady_.value; }

  protected:
    GameEnd EndRule() const override;
    // Each activation checks the template's parts (logging what is missing).
    void OnEnable() override;
    // A press while the win sign shows goes on to the next panel, or ends the game.
    void Update() override;

  private:
    void Panel1(std::string message, bool right);
    void Panel2Check();
    void ShowPanel(int number, bool shown);
    void ResetFruitPictures();
    void ClearStaple();
    void ClearBoard();
    Engine::Sprite* StapleSprite(std::string_view staple) const;
    // The fruit panel's picture of `fruit` with its whole and cut sprites; none for others.
    struct FruitPicture {
        Engine::Image* image;
        Engine::Sprite* whole;
        Engine::Sprite* slice;
    };
    std::optional<FruitPicture> PictureOf(std::string_view fruit) const;

    Engine::Fresh<bool> isReady_;     // the dish's ingredients are complete
    Engine::Fresh<bool> incomplete_;  // the template lacks a part: the game ends at once
};

}  // namespace ViewCtrl::MiniGames
