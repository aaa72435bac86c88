/*
 * Finds the widgets of a dialog-style box by child path, fills them, and types sentences into a
 * text widget one step at a time. The lookups run through one template that logs what is absent
 * and hands back null, and the setters accept that null. A typed reveal passes its widget, text
 * and duration through the public fields to a named routine, which later steps resume. Stopping
 * the routine by that name lets a new sentence or a tap end the old one, and isPopComplete tells
 * the two states apart.
 */
#include "ui/InformationBoxSetParent.h"

#include <string_view>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/Utf8.h"

namespace Utility {

void InformationBoxSetParent::Describe(Engine::TypeBuilder<InformationBoxSetParent>& b) {
    b.Field("isPopComplete", &InformationBoxSetParent::isPopComplete);
    b.Field("_ori", &InformationBoxSetParent::_ori);
    b.Field("_target", &InformationBoxSetParent::_target);
    b.Field("_popOutTime", &InformationBoxSetParent::_popOutTime);
    b.Operation("ForceClickText", &InformationBoxSetParent::ForceClickText);
    b.Operation("UpdateContent", &InformationBoxSetParent::UpdateContent);
    b.Operation("EnsureEvent", &InformationBoxSetParent::EnsureEvent);
}

std::string InformationBoxSetParent::BoxName() const {
    return Type().name + " on \"" + Object()->Path() + "\"";
}

// ---- hooks ----------------------------------------------------------------------------

void InformationBoxSetParent::OnEnable() {
    RegisterAction();
    ChildTransformGet();
}

void InformationBoxSetParent::OnDisable() {
    UnRegisterAction();
}

// ---- lookups ----------------------------------------------------------------------------

Engine::SceneObject* InformationBoxSetParent::GetObj(const std::string& target) {
    Engine::SceneObject* found = Object()->Find(target);
    if (!found)
        Engine::Log::Write(BoxName() + ": no child \"" + target +
                           "\" below the box; the box stays inert until its layout has it");
    return found;
}

namespace {

// A null target returns without a log line, so GetImg(part, GetObj(path)) reports a missing parent
// once, from GetObj, and not again for the widget below it. The other two failures are logged
// separately: no child at the path, or a child that lacks a W.
template <class W>
W* WidgetAt(Engine::SceneObject* target, const std::string& partName, std::string_view kind,
            const std::string& boxName) {
    if (!target) return nullptr;
    Engine::SceneObject* child = target->Find(partName);
    if (!child) {
        Engine::Log::Write(boxName + ": no child \"" + partName + "\" below \"" + target->Path() +
                           "\"; the box stays inert until its layout has it");
        return nullptr;
    }
    W* widget = child->GetComponent<W>();
    if (!widget)
        Engine::Log::Write(boxName + ": the child \"" + child->Path() + "\" has no " +
                           std::string(kind) + "; the box stays inert until it has one");
    return widget;
}

}  // namespace

Engine::Image* InformationBoxSetParent::GetImg(const std::string& partName,
                                               Engine::SceneObject* target) {
    return WidgetAt<Engine::Image>(target, partName, "Image", BoxName());
}

Engine::Text* InformationBoxSetParent::GetText(const std::string& partName,
                                               Engine::SceneObject* target) {
    return WidgetAt<Engine::Text>(target, partName, "Text", BoxName());
}

// Goes through the virtual two-argument overload, so a derived box that overrides that one changes
// this lookup too.
Engine::Image* InformationBoxSetParent::GetImg(const std::string& partName) {
    return GetImg(partName, Object());
}

Engine::Text* InformationBoxSetParent::GetText(const std::string& partName) {
    return GetText(partName, Object());
}

Engine::InputField* InformationBoxSetParent::GetInputField(const std::string& partName) {
    return WidgetAt<Engine::InputField>(Object(), partName, "InputField", BoxName());
}

// ---- setters ------------------------------------------------------------------------------

void InformationBoxSetParent::SetImg(Engine::Image* ori, Engine::Sprite* target) {
    if (Object()->IsDestroying()) return;
    // The box is shown even when `ori` is null; only the write to the widget is skipped.
    Object()->SetActive(true);
    if (ori) ori->sprite = target;
}

void InformationBoxSetParent::SetText(Engine::Text* ori, const std::string& target) {
    if (Object()->IsDestroying()) return;
    Object()->SetActive(true);
    if (ori) ori->text = target;
}

void InformationBoxSetParent::SetImg(Engine::Image* ori, Engine::Sprite* target,
                                     Engine::Color color) {
    Object()->SetActive(true);
    if (!ori) return;
    ori->sprite = target;
    ori->color = color;
}

void InformationBoxSetParent::SetText(Engine::Text* ori, const std::string& target,
                                      Engine::Color color) {
    Object()->SetActive(true);
    if (!ori) return;
    ori->text = target;
    ori->color = color;
}

// ---- typewriter ------------------------------------------------------------------------------

void InformationBoxSetParent::SetTextCoroutine(Engine::Text* ori, const std::string& target,
                                               float popOutTime, bool multipleClick) {
    if (!multipleClick) {
        Object()->SetActive(true);
        if (!ori) return;
        // The widget is emptied before the tween takes over, so the previous sentence does not
        // stay in it.
        ori->text.clear();
        Engine::Tween::Reveal(ori, target, popOutTime);
        return;
    }
    // PopOutText has no parameters and reads these fields, so they must be set before
    // StartRoutine, whose first step already shows a character.
    _ori = ori;
    _target = target;
    _popOutTime = popOutTime;
    isPopComplete = false;
    // Two reveals into one widget would interleave their characters.
    StopRoutine("PopOutText");
    StartRoutine("PopOutText", PopOutText());
}

void InformationBoxSetParent::ForceClickText() {
    // The routine is stopped before the event goes out; a step left running would append more
    // characters to the whole text the subscribers write. The flag is set first as well, so a
    // subscriber that reads it finds the reveal complete.
    StopRoutine("PopOutText");
    isPopComplete = true;
    System::GameEvents::currentLineOver.Raise(true);
}

// One character a step. Outside a span a shown character costs one wait of
// popOutTime / length (length counts every character, tags included); a held-back
// character costs one frame. The routine ends one wait after its last step.
Engine::Routine InformationBoxSetParent::PopOutText() {
    // A private copy, because the routine is suspended between steps and `c` and `offset` point
    // into this text; a change to _target meanwhile must not move it. The widget, by contrast, is
    // resolved from _ori at each use, so one that has gone away is skipped.
    const std::string target = _target;
    const std::size_t length = Engine::Utf8::Length(target);
    std::string richString;
    bool isRiching = false;
    int richCount = 0;
    if (Engine::Text* widget = _ori.Get()) widget->text.clear();

    std::size_t offset = 0;  // byte offset of character i
    for (std::size_t i = 0;; ++i) {
        // The end is tested before a character is read. An empty text therefore completes at once
        // and never reaches the division by `length` below.
        if (i >= length) {
            isPopComplete = true;
            co_return;
        }
        // `i` counts characters and `offset` counts bytes: a Chinese character of three bytes
        // moves `i` by one and `offset` by three.
        std::size_t bytes = Engine::Utf8::CharBytes(target, offset);
        std::string_view c(target.data() + offset, bytes);
        offset += bytes;

        bool show = false;
        // For "a<b>好</b>c", 'a' is shown alone. The first '<' opens the span with richCount 1, so
        // the '>' of "<b>" is held back like the rest. The second '<' makes it 2, and the next '>'
        // releases "<b>好</b>" in one append. The count fits flat spans, one opening tag and one
        // closing tag.
        if (c == "<") {
            isRiching = true;
            ++richCount;
        } else if (!isRiching) {
            show = true;
        } else if (c == ">" && richCount == 2) {
            isRiching = false;
            richCount = 0;
            show = true;
        }
        // Outside a span the buffer holds just this character; inside one it collects everything
        // since the '<'.
        richString += c;
        if (show) {
            if (Engine::Text* widget = _ori.Get()) widget->text += richString;
            richString.clear();
        }

        // Tested after the span state was updated, so the closing '>' pays the timed wait. In the
        // ten-character example above with _popOutTime 2, 'a', the last '>' and 'c' wait 0.2
        // seconds each, and the seven held-back characters take a frame each.
        if (isRiching)
            co_await Engine::NextFrame{};
        else
            co_await Engine::WaitSeconds{_popOutTime / float(length)};
    }
}

}  // namespace Utility
