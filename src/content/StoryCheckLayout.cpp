// The child's layout, reported as warnings: everything that takes a tap is at least
// 120 px each way, every text at least 40 px, and the fixed words and every script line,
// answer and speaker fit the box that shows them. Text is measured through the engine's
// text layout with the metrics of the platform in use: the window's font when there is
// one, else the built-in metrics (a Chinese character one em wide), which is what
// `brave-bear check` has.

#include <cmath>
#include <string>

#include "content/StoryCheckTopics.h"
#include "core/LineWords.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/InputField.h"
#include "engine/PointerBindings.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/TextLabel.h"
#include "engine/UIRect.h"
#include "minigames/MiniGameInf.h"
#include "ui/DialogBoxShow.h"
#include "ui/DialogSelectionBoxShow.h"

namespace Content {

namespace {

constexpr float kSmallestTarget = 120;  // canvas pixels, each way
constexpr float kSmallestText = 40;     // canvas pixels
constexpr float kWorldUnit = 108;       // canvas pixels per world unit on the maps

std::string Px(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

bool TakesTaps(const Engine::SceneObject& o) {
    return o.GetComponent<Engine::Button>() || o.GetComponent<Engine::PointerBindings>() ||
           o.GetComponent<Engine::InputField>() ||
           o.GetComponent<ViewCtrl::MiniGames::MiniGameInf>();
}

// Empty when `text` fits its box: its height when it wraps, its widest line when not.
std::string Overflow(const Engine::Text& text) {
    const Engine::WidgetSize box = Engine::WidgetSizeOf(*text.Object());
    const float height = text.PreferredHeight(), width = text.PreferredWidth();
    if (height > box.height + 1 || (!text.wrap && width > box.width + 1))
        return "needs " + Px(width) + " x " + Px(height) + " px in a box of " + Px(box.width) +
               " x " + Px(box.height);
    return {};
}

void CheckSizes(const StoryIndex& index, Engine::SceneObject& o, Problems& problems) {
    const Place at = index.PlaceOf(o);
    const Engine::Vec3 scale = o.LossyScale();
    if (TakesTaps(o)) {
        const Engine::WidgetSize size = Engine::WidgetSizeOf(o);
        const float w = size.width * std::abs(scale.x), h = size.height * std::abs(scale.y);
        if (std::min(w, h) < kSmallestTarget)
            Warning(problems, at,
                    o.Path() + " takes taps and is " + Px(w) + " x " + Px(h) +
                        " px; a child's finger needs " + Px(kSmallestTarget) + " each way");
    }
    // Things on the maps are tapped through their colliders; entry events take no tap.
    if (auto* box = o.GetComponent<Engine::BoxCollider2D>(); box && !o.name.ends_with("_e00")) {
        const float w = box->size.x * std::abs(scale.x) * kWorldUnit;
        const float h = box->size.y * std::abs(scale.y) * kWorldUnit;
        if (std::min(w, h) < kSmallestTarget)
            Warning(problems, at,
                    o.Path() + " is tapped through a collider of " + Px(w) + " x " + Px(h) +
                        " px; a child's finger needs " + Px(kSmallestTarget) + " each way");
    }
    if (auto* text = o.GetComponent<Engine::Text>()) {
        const float size = text->fontSize * std::abs(scale.y);
        if (size < kSmallestText)
            Warning(problems, at,
                    o.Path() + " writes at " + Px(size) + " px; a child reads " +
                        Px(kSmallestText) + " px and more");
        if (!text->text.empty())
            if (std::string overflow = Overflow(*text); !overflow.empty())
                Warning(problems, at, o.Path() + ": \"" + text->text + "\" " + overflow);
    }
    if (auto* label = o.GetComponent<Engine::TextLabel>())
        if (const Engine::Camera* camera = Engine::Camera::MainOf(o.GetScene()))
            if (label->PixelSize(*camera) < kSmallestText)
                Warning(problems, at,
                        o.Path() + " writes at " + std::to_string(label->PixelSize(*camera)) +
                            " px; a child reads " + Px(kSmallestText) + " px and more");
}

// Puts each of the script's lines of one kind into `box` and reports those that do not fit.
template <class Pick>
void CheckScriptWords(const StoryIndex& index, Engine::Text* box, const char* what, Pick pick,
                      Problems& problems) {
    if (!box) return;
    const std::string kept = box->text;
    for (const Script& script : index.scripts)
        for (const ScriptSection& section : script.sections)
            for (const ScriptLine& line : section.lines) {
                std::optional<std::string> words = pick(line.text);
                if (!words) continue;
                box->text = *words;
                if (std::string overflow = Overflow(*box); !overflow.empty())
                    Warning(problems, LineOf(script, line.number),
                            std::string("the ") + what + " does not fit its box: it " + overflow);
            }
    box->text = kept;
}

// Every picture an answer names ({图=NAME}) is one the choice box can show.
void CheckAnswerPictures(const StoryIndex& index, const ViewCtrl::DialogSelectionBoxShow& box,
                         Problems& problems) {
    for (const Script& script : index.scripts)
        for (const ScriptSection& section : script.sections)
            for (const ScriptLine& line : section.lines) {
                if (ViewCtrl::ScriptSyntax::ClassifyLine(line.text, index.signs) !=
                    ViewCtrl::LineClass::Choice)
                    continue;
                std::optional<std::string> field = ViewCtrl::ScriptSyntax::Field(line.text, 1);
                const std::string picture = field ? System::SplitAnswer(*field).picture : "";
                if (!picture.empty() && !box.Picture(picture))
                    Error(problems, LineOf(script, line.number),
                          "the answer's picture \"" + picture + "\" is not among the pictures of " +
                              box.Object()->Path() + " (its \"pictures\")");
            }
}

}  // namespace

void CheckLayout(const StoryIndex& index, Problems& problems) {
    for (Engine::SceneObject* o : index.sceneObjects) CheckSizes(index, *o, problems);
    for (Engine::SceneObject* o : index.templateObjects) CheckSizes(index, *o, problems);

    namespace Syntax = ViewCtrl::ScriptSyntax;
    const ViewCtrl::DialogSpecialSigns& signs = index.signs;
    for (Engine::SceneObject* o : index.sceneObjects) {
        if (auto* show = o->GetComponent<ViewCtrl::DialogBoxShow>()) {
            CheckScriptWords(
                index, show->dialogContent.Get(), "line",
                [&](const std::string& line) -> std::optional<std::string> {
                    if (Syntax::ClassifyLine(line, signs) != ViewCtrl::LineClass::Text)
                        return std::nullopt;
                    return line;
                },
                problems);
            CheckScriptWords(
                index, show->dialogName.Get(), "speaker's name",
                [&](const std::string& line) -> std::optional<std::string> {
                    if (Syntax::RecognizeCommand(line, signs) != ViewCtrl::CommandWord::姓名)
                        return std::nullopt;
                    return Syntax::Field(line, 1);
                },
                problems);
        }
        if (auto* choices = o->GetComponent<ViewCtrl::DialogSelectionBoxShow>();
            choices && !choices->dialogSelections.empty())
            CheckScriptWords(
                index, choices->dialogSelections.front().Get(), "answer",
                [&](const std::string& line) -> std::optional<std::string> {
                    if (Syntax::ClassifyLine(line, signs) != ViewCtrl::LineClass::Choice)
                        return std::nullopt;
                    std::optional<std::string> field = Syntax::Field(line, 1);
                    if (!field) return std::nullopt;
                    return System::SplitAnswer(*field).text;
                },
                problems);
        if (auto* choices = o->GetComponent<ViewCtrl::DialogSelectionBoxShow>())
            CheckAnswerPictures(index, *choices, problems);
    }
}

}  // namespace Content
