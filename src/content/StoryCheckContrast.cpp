// How well the words read, reported as warnings: every text that stands on a plain panel
// (an image of one colour, or a picture whose body is one filled shape, as the buttons,
// boxes and frames are) meets a contrast of 4.5:1 against it, and the marked words of the
// script lines ([...] and 【...】) do so against the sentence frame of the dialog box.
//
// What is behind a text is the closest image drawn before it whose box holds the text's
// centre: its own image, then its earlier siblings (last drawn first), then its parent,
// and so on up. A text with a picture behind it that is not plain (a map, a photo) is
// not measured.

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "content/StoryCheckTopics.h"
#include "dialog/MarkColours.h"
#include "engine/Contrast.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "ui/DialogBoxShow.h"

namespace Content {

namespace {

constexpr float kLeastContrast = 4.5f;

std::string Ratio(float r) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << r << ":1";
    return out.str();
}

// The number in `name="..."` of `tag` (its first one); 0 without it.
float Number(const std::string& tag, const char* name) {
    const std::regex of(std::string("\\b") + name + R"re(="([0-9.]+))re");
    std::smatch m;
    return std::regex_search(tag, m, of) ? std::stof(m[1].str()) : 0;
}

// Whether the shape `tag` covers four fifths of a picture of `width` x `height` each way.
bool Covers(const std::string& tag, float width, float height) {
    if (width <= 0 || height <= 0) return false;
    float w = 0, h = 0;
    if (tag.starts_with("<rect")) {
        w = Number(tag, "width"), h = Number(tag, "height");
    } else if (tag.starts_with("<circle")) {
        w = h = 2 * Number(tag, "r");
    } else if (tag.starts_with("<ellipse")) {
        w = 2 * Number(tag, "rx"), h = 2 * Number(tag, "ry");
    }
    return w >= 0.8f * width && h >= 0.8f * height;
}

// The fill of a picture's body: the first filled shape of an SVG file that is not see-
// through, when it covers most of the picture; none for anything else.
std::optional<Engine::Color> BodyFill(const Engine::Sprite& sprite) {
    static std::map<std::string, std::optional<Engine::Color>> known;
    if (auto it = known.find(sprite.file); it != known.end()) return it->second;
    std::optional<Engine::Color> fill;
    if (sprite.file.ends_with(".svg")) {
        std::ifstream in(sprite.file);
        std::stringstream text;
        text << in.rdbuf();
        static const std::regex shape(R"(<(rect|circle|ellipse|path|polygon)\b[^>]*>)");
        static const std::regex fillOf(R"re(fill="(#[0-9A-Fa-f]{3,8})")re");
        const std::string svg = text.str();
        const float width = Number(svg, "width"), height = Number(svg, "height");
        for (std::sregex_iterator it(svg.begin(), svg.end(), shape), end; it != end; ++it) {
            const std::string tag = it->str();
            std::smatch m;
            if (tag.find("opacity") != std::string::npos || !std::regex_search(tag, m, fillOf))
                continue;
            // Plain only when this first shape is the body: most of the picture.
            if (Covers(tag, width, height)) fill = Engine::RichText::ParseColor(m[1].str());
            break;
        }
    }
    known[sprite.file] = fill;
    return fill;
}

struct Backdrop {
    const Engine::SceneObject* object = nullptr;
    std::optional<Engine::Color> colour;  // none: a picture that is not plain
};

// The image `o` shows, as a backdrop, when `o` has one that is on.
std::optional<Backdrop> ImageOf(const Engine::SceneObject& o) {
    const auto* image = o.GetComponent<Engine::Image>();
    if (!image || !image->enabled() || image->color.a <= 0.05f) return std::nullopt;
    Backdrop b{&o, image->color};
    if (image->sprite) {
        std::optional<Engine::Color> body = BodyFill(*image->sprite);
        b.colour = body ? std::optional<Engine::Color>(
                              Engine::Color{body->r * image->color.r, body->g * image->color.g,
                                            body->b * image->color.b, body->a * image->color.a})
                        : std::nullopt;
    }
    return b;
}

// The last image drawn in the subtree of `o` (its children after it) under `centre`.
std::optional<Backdrop> DrawnUnder(const Engine::SceneObject& o, Engine::Vec2 centre) {
    if (!o.activeSelf()) return std::nullopt;
    const auto& children = o.Children();
    for (std::size_t i = children.size(); i-- > 0;)
        if (std::optional<Backdrop> b = DrawnUnder(*children[i], centre)) return b;
    if (!Engine::WidgetBoxOf(o).Contains(centre)) return std::nullopt;
    return ImageOf(o);
}

std::optional<Backdrop> BehindOf(const Engine::SceneObject& text) {
    const Engine::Vec2 centre = Engine::WidgetBoxOf(text).Centre();
    if (std::optional<Backdrop> own = ImageOf(text)) return own;
    for (const Engine::SceneObject* o = &text; o->Parent(); o = o->Parent()) {
        const Engine::SceneObject* parent = o->Parent();
        const auto& siblings = parent->Children();
        std::size_t at = 0;
        while (at < siblings.size() && siblings[at].get() != o) ++at;
        for (std::size_t i = at; i-- > 0;)
            if (std::optional<Backdrop> b = DrawnUnder(*siblings[i], centre)) return b;
        if (std::optional<Backdrop> b = ImageOf(*parent)) return b;
    }
    return std::nullopt;
}

void CheckOne(const StoryIndex& index, const Engine::Text& text, Problems& problems) {
    std::optional<Backdrop> behind = BehindOf(*text.Object());
    if (!behind || !behind->colour) return;
    const Engine::Color ground = Engine::Over(*behind->colour, Engine::Color::White());
    const Engine::Color ink = Engine::Over(text.color, ground);
    const float ratio = Engine::ContrastRatio(ink, ground);
    if (ratio + 0.005f < kLeastContrast)
        Warning(problems, index.PlaceOf(*text.Object()),
                text.Object()->Path() + " reads at a contrast of " + Ratio(ratio) + " on " +
                    behind->object->Path() + "; a child needs " + Ratio(kLeastContrast) +
                    " and more");
}

}  // namespace

void CheckContrast(const StoryIndex& index, Problems& problems) {
    for (const auto* objects : {&index.sceneObjects, &index.templateObjects})
        for (Engine::SceneObject* o : *objects)
            if (auto* text = o->GetComponent<Engine::Text>()) CheckOne(index, *text, problems);
    // The marked words of the script lines, on the box that shows them.
    for (Engine::SceneObject* o : index.sceneObjects) {
        auto* show = o->GetComponent<ViewCtrl::DialogBoxShow>();
        Engine::Text* content = show ? show->dialogContent.Get() : nullptr;
        if (!content) continue;
        std::optional<Backdrop> behind = BehindOf(*content->Object());
        if (!behind || !behind->colour) continue;
        const Engine::Color ground = Engine::Over(*behind->colour, Engine::Color::White());
        for (const char* mark : {ViewCtrl::kBlueMarkColour, ViewCtrl::kRedMarkColour}) {
            const float ratio = Engine::ContrastRatio(*Engine::RichText::ParseColor(mark), ground);
            if (ratio + 0.005f < kLeastContrast)
                Warning(problems, index.PlaceOf(*o),
                        std::string("the marked words (") + mark + ") read at " + Ratio(ratio) +
                            " on " + behind->object->Path() + "; a child needs " +
                            Ratio(kLeastContrast) + " and more");
        }
    }
}

}  // namespace Content
