// The drag move of the solvers' vocabulary, as GameMovePlayer plays it: the way from where
// the finger is to a canvas point or to a widget's centre (moved by an offset), one step a
// frame, ending exactly there; and a release with no target that lets go where it is.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ShippedGamesPack.h"
#include "engine/UIRect.h"
#include "minigames/GameMovePlayer.h"

namespace {

using Engine::Vec2;
using ViewCtrl::MiniGames::GameMove;
using ViewCtrl::MiniGames::GameMovePlayer;

constexpr float kFrame = 1.0f / 60;

struct Step {
    GameMovePlayer::Pointer what;
    Vec2 at;
};

// Plays `moves` on game 3's shipped template and returns the pointer, frame by frame.
std::vector<std::vector<Step>> Played(MiniGameTest::SoloGame& g,
                                      ViewCtrl::MiniGames::GameMoves moves) {
    GameMovePlayer player(g.root, std::move(moves));
    std::vector<std::vector<Step>> frames;
    player.FeedPointerThrough([&](GameMovePlayer::Pointer what, Vec2 at) {
        frames.back().push_back({what, at});
    });
    for (int i = 0; i < 100; ++i) {
        frames.emplace_back();
        if (!player.Feed(kFrame)) {
            frames.pop_back();
            break;
        }
    }
    EXPECT_EQ(player.Problem(), "");
    return frames;
}

TEST(GameMoveDrag, ItSlidesInEqualStepsAFrameAndEndsExactlyAtThePointOrTheTargetsCentre) {
    MiniGameTest::SoloGame g{"MiniGame03Fluid"};
    const Vec2 gel = Engine::WidgetBoxOf(*g.Find("Tools/耦合剂")).Centre();
    const Vec2 paint = Engine::WidgetBoxOf(*g.Find("Tools/颜料")).Centre();
    using P = GameMovePlayer::Pointer;
    const auto frames =
        Played(g, {{GameMove::Kind::Press, "Tools/耦合剂"},
                   GameMove::DragToPoint({gel.x + 300, gel.y - 60}, 0.1f),  // six frames
                   GameMove::DragTo("Tools/颜料", 0, {10, 20}),             // one frame
                   {GameMove::Kind::Release, ""}});
    ASSERT_EQ(frames.size(), 9u);
    EXPECT_EQ(frames[0].size(), 1u);
    EXPECT_EQ(frames[0][0].what, P::Press);
    EXPECT_EQ(frames[0][0].at, gel);
    for (int i = 1; i <= 6; ++i) {
        ASSERT_EQ(frames[i].size(), 1u) << i;
        EXPECT_EQ(frames[i][0].what, P::Move);
        EXPECT_NEAR(frames[i][0].at.x, gel.x + 50 * i, 1e-3) << i;
        EXPECT_NEAR(frames[i][0].at.y, gel.y - 10 * i, 1e-3) << i;
    }
    EXPECT_EQ(frames[6][0].at, (Vec2{gel.x + 300, gel.y - 60}));
    EXPECT_EQ(frames[7][0].what, P::Move);
    EXPECT_EQ(frames[7][0].at, (paint + Vec2{10, 20}));
    // No target: the finger lifts where it is.
    EXPECT_EQ(frames[8][0].what, P::Release);
    EXPECT_EQ(frames[8][0].at, (paint + Vec2{10, 20}));
}

TEST(GameMoveDrag, ADragToATargetThatIsNotThereStops) {
    MiniGameTest::SoloGame g{"MiniGame03Fluid"};
    GameMovePlayer player(g.root, {GameMove::DragTo("Tools/Nothing", 0.2f)});
    EXPECT_FALSE(player.Feed(kFrame));
    EXPECT_NE(player.Problem().find("Tools/Nothing"), std::string::npos);
}

}  // namespace
