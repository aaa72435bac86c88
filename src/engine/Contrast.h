#pragma once
// How well a colour reads on another: the contrast ratio of the two colours' relative
// luminances, (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on
// white). Text a child reads wants 4.5 or more. Alpha is ignored.

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace Engine {

inline float RelativeLuminance(Color c) {
    auto linear = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `over` laid on `under` with over's alpha.
inline Color Over(Color over, Color under) {
    const float a = std::clamp(over.a, 0.0f, 1.0f);
    return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a),
            over.b * a + under.b * (1 - a), 1};
}

}  // namespace Engine
