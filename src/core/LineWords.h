#pragma once
// Words a script line fills in or carries beside its text:
//
//   {名字}        in a text line or an answer: the name the child gave; "小朋友" until a
//                 name was given (the name box's 叫我小朋友 gives that name too).
//   {图=NAME}     in an answer's text: the picture NAME shown beside the answer (a sprite
//                 listed in the choice box's `pictures`). NAME holds no '_', which
//                 separates a line's fields.

#include <string>
#include <string_view>

namespace System {

inline constexpr std::string_view kNamePlaceholder = "{名字}";
inline constexpr std::string_view kDefaultName = "小朋友";
// The longest name the lines say, in characters: a longer one is clipped when taken.
inline constexpr std::size_t kLongestName = 8;

// `line` with every {名字} replaced by `name` (kDefaultName when it is empty).
std::string FillInName(std::string_view line, std::string_view name);

struct AnswerWords {
    std::string text;     // the answer without its picture mark
    std::string picture;  // the sprite named by {图=NAME}; empty without one
};
// The answer `field` split into its words and its picture.
AnswerWords SplitAnswer(std::string_view field);

}  // namespace System
