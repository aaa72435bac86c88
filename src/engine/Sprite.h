#pragma once
// A picture of the content: an SVG or PNG file, or a glyph of the colour emoji font.
// The drawing backend fills in the pixels; game code only passes sprites around.

#include <memory>
#include <string>

#include "engine/Asset.h"

namespace Engine {

class Sprite : public Asset {
public:
    static constexpr std::string_view kTypeName = "Sprite";
    enum class Source { File, Emoji, Placeholder };

    explicit Sprite(std::string name = {}) : Asset(std::move(name)) {}

    Source source = Source::Placeholder;
    std::string file;   // path of the picture file (Source::File)
    std::string emoji;  // the glyph (Source::Emoji)
    float pixelsPerUnit = 100;
    int width = 64;  // size in pixels
    int height = 64;

    // Backend-owned pixels, created on first draw.
    std::shared_ptr<void> texture;
};

}  // namespace Engine
