#pragma once
// The colours of the marked words of a script line ([...] and 【...】), dark enough to
// read at 4.5:1 and more on the white sentence frame.

namespace ViewCtrl {

inline constexpr const char* kBlueMarkColour = "#1565C0";
inline constexpr const char* kRedMarkColour = "#C22";

}  // namespace ViewCtrl
