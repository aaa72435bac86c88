/*
 * Turns tool picks and holding into hints, sounds and a win for four small games. In the two
 * sampling games a pick opens a close-up, press and release switch isCollecting, and a step run
 * every frame fills bloodAmount while that flag is set. The gel game wins inside the pick itself,
 * while the metal game watches its objects every frame. Each win calls BeginEnd first and
 * GameLeave after its own hint, and each EndRule fits what its game has already shown or played by
 * then.
 */
#include "minigames/ToolChoiceGames.h"

#include "engine/Clock.h"
#include "engine/SceneObject.h"

namespace ViewCtrl::MiniGames {

using Sound = MusicCtrl::SoundType;

namespace {
constexpr float kTypeSeconds = 1.0f;       // tool hints type in over a second
constexpr float kEncourageSeconds = 0.1f;  // the cheer on release comes almost at once
constexpr std::string_view kEncourage = "小熊最勇敢啦！坚持！加油!";

// An empty reference is passed over, so a game whose template leaves the object unset still goes
// on to its hint and sound.
void Activate(const Engine::ObjectRef& object) {
    if (object) object->SetActive(true);
}
}  // namespace

// ---- the hold ------------------------------------------------------------------------------

std::string_view HoldToCollectGame::ProgressHint(float amount) {
    // The thresholds are tested from the highest down, and that order matters: 0.85 also passes
    // 0.5 and 0.3, so a lower test placed first would hide the later ones. An amount of 0.55 fails
    // 0.8 and gets the halfway hint.
    if (amount >= 0.8f) return "马上就好了！";
    if (amount >= 0.5f) return "坚持一下，已经过了一半啦！";
    if (amount >= 0.3f) return "勇敢的小熊！";
    return "别怕,很快就好！";
}

float HoldToCollectGame::MarkerHeight(float amount0Pos, float amount) {
    // With the default start of -565, half full gives -565 + 0.5 x 400 = -365, and full gives
    // -165, the default of amount100Pos. A change to kMarkerTravel does not move amount100Pos with
    // it.
    return amount0Pos + amount * kMarkerTravel;
}

void HoldToCollectGame::BeginHold() {
    if (HasEnded()) return;
    isCollecting = true;
}

void HoldToCollectGame::EndHold() {
    // The finger is normally still down when the sample fills, so a release follows the win; this
    // check keeps the cheer from replacing the success hint.
    if (HasEnded()) return;
    isCollecting = false;
    TypeHint(std::string(kEncourage), kEncourageSeconds);
}

void HoldToCollectGame::CollectStep(std::string_view successHint) {
    if (HasEnded() || !isCollecting) return;
    // Scaled by the frame's time, so the fill takes equally long at any frame rate: a frame of
    // 0.02 s adds 0.002. A second call in the same frame would count that time twice.
    bloodAmount += Engine::Clock::deltaTime * kFillPerSecond;
    if (bloodAmount >= 1) {
        BeginEnd();
        SetHint(std::string(successHint));
        PlaySound(Sound::成功);
        // The last step may overshoot, say from 0.999 to 1.001; the clamp stops the marker exactly
        // at its full height.
        bloodAmount = 1;
        isCollecting = false;
        GameLeave();
    } else {
        SetHint(std::string(ProgressHint(bloodAmount)));
    }
    // Runs after both branches, so the winning frame also moves the marker, using the clamped
    // amount.
    MoveMarker();
}

void HoldToCollectGame::MoveMarker() {
    if (amountBottle) amountBottle->localPosition.y = MarkerHeight(amount0Pos, bloodAmount);
}

// ---- game 1 --------------------------------------------------------------------------------

void MiniGame01Blood::Describe(Engine::TypeBuilder<MiniGame01Blood>& b) {
    // HoldToCollectGame has no Describe of its own, so the hold's fields are listed here and again
    // in game 11; a new field of the hold needs a line in both.
    b.Field("hintText", &MiniGame01Blood::hintText);
    b.Field("fingerDetail", &MiniGame01Blood::fingerDetail);
    b.Field("bloodAmount", &MiniGame01Blood::bloodAmount);
    b.Field("amount0Pos", &MiniGame01Blood::amount0Pos);
    b.Field("amount100Pos", &MiniGame01Blood::amount100Pos);
    b.Field("amountBottle", &MiniGame01Blood::amountBottle);
    b.Field("isCollecting", &MiniGame01Blood::isCollecting);
    b.Field("winSign", &MiniGame01Blood::winSign);
    b.Operation("ChooseTool", &MiniGame01Blood::ChooseTool);
    b.Operation("StartCollectBlood", &MiniGame01Blood::StartCollectBlood);
    b.Operation("Encourage", &MiniGame01Blood::Encourage);
    b.Operation("CollectBlood", &MiniGame01Blood::CollectBlood);
    b.Operation("GameLeave", &MiniGame01Blood::GameLeave);
}

GameEnd MiniGame01Blood::EndRule() const {
    // CollectStep never activates winSign, so that is left to the leave; it has already played 成功,
    // so the leave must not play it again.
    return {.leaveShowsWinSign = true,
            .leavePlaysSuccess = false,
            .removalDelay = 2,
            .eventID = "s02_e01",
            .section = 4,
            .form = ReturnForm::指定事件};
}

void MiniGame01Blood::ChooseTool(std::string toolName) {
    if (HasEnded()) return;
    ClearHint();
    if (toolName == "锤子") {
        TypeHint("哎呀，手要被砸肿啦，不能用这个。", kTypeSeconds);
        PlaySound(Sound::错误);
    } else if (toolName == "采血管") {
        TypeHint("谢谢，开始长按采血吧！", kTypeSeconds);
        PlaySound(Sound::正确);
        // Opening the close-up is what lets the hold begin: BeginHold does not check that a tool
        // was picked, so the order rests on the press area staying hidden until now. Picking the
        // tube again leaves the amount drawn so far as it is.
        Activate(fingerDetail);
    } else if (toolName == "镊子") {
        TypeHint("小熊不需要拔毛啦，不是这个。", kTypeSeconds);
        PlaySound(Sound::错误);
    } else if (toolName == "消防栓") {
        TypeHint("医院没有着火啦，不是这个。", kTypeSeconds);
        PlaySound(Sound::错误);
    }
}

void MiniGame01Blood::StartCollectBlood() {
    BeginHold();
}

void MiniGame01Blood::Encourage() {
    EndHold();
}

void MiniGame01Blood::CollectBlood() {
    CollectStep("采血成功啦！你真棒！");
}

// ---- game 11 -------------------------------------------------------------------------------

void MiniGame11Bone::Describe(Engine::TypeBuilder<MiniGame11Bone>& b) {
    b.Field("hintText", &MiniGame11Bone::hintText);
    b.Field("waistDetail", &MiniGame11Bone::waistDetail);
    b.Field("bloodAmount", &MiniGame11Bone::bloodAmount);
    b.Field("amount0Pos", &MiniGame11Bone::amount0Pos);
    b.Field("amount100Pos", &MiniGame11Bone::amount100Pos);
    b.Field("amountBottle", &MiniGame11Bone::amountBottle);
    b.Field("isCollecting", &MiniGame11Bone::isCollecting);
    b.Field("winSign", &MiniGame11Bone::winSign);
    b.Operation("ChooseTool", &MiniGame11Bone::ChooseTool);
    b.Operation("StartCollectBone", &MiniGame11Bone::StartCollectBone);
    b.Operation("Encourage", &MiniGame11Bone::Encourage);
    b.Operation("CollectBone", &MiniGame11Bone::CollectBone);
    b.Operation("GameLeave", &MiniGame11Bone::GameLeave);
}

GameEnd MiniGame11Bone::EndRule() const {
    return {.leaveShowsWinSign = true,
            .leavePlaysSuccess = false,
            .removalDelay = 2,
            .eventID = "s09_e01",
            .section = 45,
            .form = ReturnForm::指定事件};
}

// With a single tool there is no name to judge, so every press counts as right.
void MiniGame11Bone::ChooseTool() {
    if (HasEnded()) return;
    Activate(waistDetail);
    ClearHint();
    TypeHint("谢谢，开始长按采集骨髓吧！", kTypeSeconds);
    PlaySound(Sound::正确);
}

void MiniGame11Bone::StartCollectBone() {
    BeginHold();
}

void MiniGame11Bone::Encourage() {
    EndHold();
}

void MiniGame11Bone::CollectBone() {
    CollectStep("采骨髓成功啦！你真棒！");
}

// ---- game 3 --------------------------------------------------------------------------------

void MiniGame03Fluid::Describe(Engine::TypeBuilder<MiniGame03Fluid>& b) {
    b.Field("hintText", &MiniGame03Fluid::hintText);
    b.Field("fluidDetail", &MiniGame03Fluid::fluidDetail);
    b.Field("winSign", &MiniGame03Fluid::winSign);
    b.Operation("ChooseTool", &MiniGame03Fluid::ChooseTool);
    b.Operation("GameLeave", &MiniGame03Fluid::GameLeave);
}

GameEnd MiniGame03Fluid::EndRule() const {
    // Both flags are false because the right pick in ChooseTool activates winSign and plays 成功
    // itself before it calls GameLeave.
    return {.leaveShowsWinSign = false,
            .leavePlaysSuccess = false,
            .removalDelay = 2,
            .eventID = "s03_e01",
            .section = 8,
            .form = ReturnForm::当前事件};
}

void MiniGame03Fluid::OnEnable() {
    TypeHint("我们来选择让超声效果更清晰的药剂吧！", kTypeSeconds);
}

void MiniGame03Fluid::ChooseTool(std::string toolName) {
    if (HasEnded()) return;
    ClearHint();
    if (toolName == "睡眠药") {
        TypeHint("这个是睡眠药，是给小熊吃的。", kTypeSeconds);
        PlaySound(Sound::错误);
    } else if (toolName == "耦合剂") {
        BeginEnd();
        TypeHint("就是这个，给小熊涂上吧！", kTypeSeconds);
        PlaySound(Sound::成功);
        Activate(fluidDetail);
        Activate(winSign);
        GameLeave();
    } else if (toolName == "水") {
        TypeHint("冰淇淋滑滑的，但是不能让画面更清晰哦！", kTypeSeconds);
        PlaySound(Sound::错误);
    } else if (toolName == "颜料") {
        TypeHint("这个是颜料啦，等休息的时候玩吧！", kTypeSeconds);
        PlaySound(Sound::错误);
    }
}

// ---- game 10 -------------------------------------------------------------------------------

void MiniGame10DeMetal::Describe(Engine::TypeBuilder<MiniGame10DeMetal>& b) {
    b.Field("hintText", &MiniGame10DeMetal::hintText);
    b.Field("allItems", &MiniGame10DeMetal::allItems);
    b.Field("winSign", &MiniGame10DeMetal::winSign);
    b.Operation("ChooseTool", &MiniGame10DeMetal::ChooseTool);
    b.Operation("GameLeave", &MiniGame10DeMetal::GameLeave);
}

GameEnd MiniGame10DeMetal::EndRule() const {
    // The reverse of the sampling games: Update activates winSign itself but plays no sound, so
    // the success sound is left to the leave.
    return {.leaveShowsWinSign = false,
            .leavePlaysSuccess = true,
            .removalDelay = 2,
            .eventID = "s05_e01",
            .section = 2,
            .form = ReturnForm::当前事件};
}

// Gives praise and nothing more: it neither hides the object nor tests for the win, which Update
// does from the objects' own state.
void MiniGame10DeMetal::ChooseTool(std::string toolName) {
    if (HasEnded()) return;
    ClearHint();
    if (toolName == "手表")
        SetHint("赞！手表的指针和搭扣都是金属的哦！");
    else if (toolName == "皮带")
        SetHint("赞！皮带的搭扣是金属的哦！");
    else if (toolName == "眼镜")
        SetHint("赞！眼镜的镜框是金属的哦！");
    else if (toolName == "鞋子")
        SetHint("赞！鞋子的鞋带扣是金属的哦！");
    else if (toolName == "钥匙")
        SetHint("赞！钥匙整个都是金属的哦！");
    // Stands outside the chain of names, so a name without praise still gets this sound, with the
    // hint left empty.
    PlaySound(Sound::正确);
}

bool MiniGame10DeMetal::AllRemoved(const std::vector<Engine::ObjectRef>& items) {
    // An empty reference counts as removed, so an unset entry cannot block the win.
    for (const Engine::ObjectRef& item : items)
        if (item && item->activeSelf()) return false;
    return true;
}

void MiniGame10DeMetal::Update() {
    // A win sign that is already active stops the test as well as an ended game does; without a
    // winSign, HasEnded alone guards against winning again. Testing every frame means it does not
    // matter whether a tap hides its object before or after calling ChooseTool.
    if (HasEnded() || (winSign && winSign->activeSelf())) return;
    if (!AllRemoved(allItems)) return;
    BeginEnd();
    Activate(winSign);
    SetHint("好棒啊！把所有的金属物品都去掉啦！");
    GameLeave();
}

}  // namespace ViewCtrl::MiniGames
