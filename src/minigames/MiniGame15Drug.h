#pragma once
// MiniGame15Drug, game 15: the bear's medicine gets a taste nobody has tasted before.
// After a four-second look at the medicine the child adds any mix of six flavours; each
// addition names the new taste from the two flavours that dominate the mix ("冰爽" and
// "草莓" make an entry of the strawberry list), with a playful word in front. Adding the
// western or the Chinese medicine finishes the game.
//
// States (`medicineState`): "开始" (the medicine alone, until more than 4 s have passed),
// "调味" (flavouring), "结束" (won; the game goes 2 s later).
//
// Template: six flavour buttons under `flavor`, each passing its flavour name
// ("冰爽", "甜橙", "草莓", "苹果", "维D", "中药") to AddFlavor; `west` and `china` call
// AddDrug. The six name lists and the adjectives are the template's words; each list has
// six entries, one for each second-ranked flavour in tag order.

#include <string>
#include <vector>

#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame15Drug : public MiniGameBase {
    BB_COMPONENT(MiniGame15Drug)
  public:
    Engine::ObjectRef medicine;  // the medicine shown in the intro
    Engine::ObjectRef flavor;    // the flavour buttons
    Engine::ObjectRef west;      // the western-medicine button
    Engine::ObjectRef china;     // the Chinese-medicine button
    std::string medicineState = "开始";
    float timeCount = 0;                   // seconds of the intro so far
    std::vector<std::string> flavorRemix;  // one entry a flavour added, in order
    // Taste names by the dominant flavour, each indexed by the second flavour's tag - 1.
    std::vector<std::string> flavorICE, flavorOrange, flavorStrawberry, flavorApple, flavorVD,
        flavorMedicine;
    std::vector<std::string> adj;                        // words put in front of a taste name
    std::vector<Engine::Ref<Engine::Text>> numberTexts;  // counters beside the buttons

    // The six flavours in tag order (tag = index + 1).
    static const std::vector<std::string>& Flavours();

    // A flavour button: the flavour joins the mix (正确) and the taste is named next frame.
    void AddFlavor(std::string flavorName);
    // A medicine button: with a flavour in the mix the game is won (成功); without one,
    // or outside flavouring, the hint says what to do.
    void AddDrug();
    // Names the taste of the mix in the hint: an adjective, the name, "味".
    void ChooseFlavor();
    // How many entries of the mix are `eName`.
    int GetE(const std::string& eName) const;
    // The taste name of the mix without its adjective: the only flavour itself, or the
    // entry of the first-ranked flavour's list at the second-ranked flavour's tag - 1.
    std::string TasteName() const;

  protected:
    GameEnd EndRule() const override;
    void Update() override;

  private:
    const std::vector<std::string>* NameList(int tag) const;
    Engine::Fresh<bool> isChosen_;  // a flavour came since the last naming
    Engine::Fresh<bool> finished_;  // the won state has been shown
};

}  // namespace ViewCtrl::MiniGames
