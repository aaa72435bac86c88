#include "minigames/MiniGame01Blood.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = false,
                       .removalDelay = 2,
                       .eventID = "s02_e01",
                       .section = 4,
                       .form = ReturnForm::指定事件};

constexpr ToolReply kTools[] = {
    {"锤子", "哎呀，手要被砸肿啦，不能用这个。", Sound::错误},
    {"采血管", "谢谢，开始长按采血吧！", Sound::正确, true},
    {"镊子", "小熊不需要拔毛啦，不是这个。", Sound::错误},
    {"消防栓", "医院没有着火啦，不是这个。", Sound::错误},
};
constexpr ToolReplies kReplies{
    .rows = kTools, .way = ToolReplies::Hint::Typed, .otherSound = std::nullopt};
}  // namespace

void MiniGame01Blood::Describe(Engine::TypeBuilder<MiniGame01Blood>& b) {
    b.Inherit<HoldToCollectGame>();
    b.Field("fingerDetail", &MiniGame01Blood::fingerDetail);
    b.Operation("ChooseTool", &MiniGame01Blood::ChooseTool);
    b.Operation("StartCollectBlood", &MiniGame01Blood::StartCollectBlood);
    b.Operation("Encourage", &MiniGame01Blood::Encourage);
    b.Operation("CollectBlood", &MiniGame01Blood::CollectBlood);
}

GameEnd MiniGame01Blood::EndRule() const {
    return kEnd;
}

const ToolReplies& MiniGame01Blood::Replies() {
    return kReplies;
}

void MiniGame01Blood::ChooseTool(std::string toolName) {
    if (HasEnded()) return;
    const ToolReply* reply = AnswerTool(kReplies, toolName);
    if (reply && reply->right) Activate(fingerDetail);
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

}  // namespace ViewCtrl::MiniGames
