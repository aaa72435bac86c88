#pragma once
// What a game answers when the child picks a tool: one row a tool, each with the hint
// the game writes and the sound it plays; the one right tool's row says so. The game
// hands its rows to MiniGameBase::AnswerTool and does its own effect for the right one.
//
//     constexpr ToolReply kRows[] = {
//         {"锤子", "哎呀，手要被砸肿啦，不能用这个。", Sound::错误},
//         {"采血管", "谢谢，开始长按采血吧！", Sound::正确, true},
//     };
//     constexpr ToolReplies kReplies{kRows};

#include <optional>
#include <span>
#include <string_view>

#include "audio/MusicCtrl.h"

namespace ViewCtrl::MiniGames {

struct ToolReply {
    std::string_view tool;  // the name the tool's button passes
    std::string_view hint;  // what the game writes in its hint line
    MusicCtrl::SoundType sound = MusicCtrl::SoundType::错误;
    bool right = false;  // the tool the game asks for
};

struct ToolReplies {
    enum class Hint { Typed, AtOnce };

    std::span<const ToolReply> rows;
    Hint way = Hint::Typed;                          // typed in over a second, or set at once
    std::optional<MusicCtrl::SoundType> otherSound;  // played for a name of no row

    // The row of `tool` (exact name); none for any other name.
    const ToolReply* Find(std::string_view tool) const {
        for (const ToolReply& row : rows)
            if (row.tool == tool) return &row;
        return nullptr;
    }
    // The right tool's row; none when no row is right.
    const ToolReply* Right() const {
        for (const ToolReply& row : rows)
            if (row.right) return &row;
        return nullptr;
    }
};

}  // namespace ViewCtrl::MiniGames
