#pragma once
// InformationBoxSetParent: the base of the boxes that show what the dialog runner
// sends (dialog box, choice box, item box).
//
// Life cycle: each activation subscribes (RegisterAction) and then looks up the
// child widgets (ChildTransformGet); each deactivation unsubscribes. A bus channel
// then calls UpdateContent, which fills the widgets through the setters and types
// the sentence out with SetTextCoroutine; a tap reaches ForceClickText.
//
// The typewriter keeps rich-text colour spans whole: a span from '<' to the '>' after
// its second '<' (an opening tag, what it colours, the closing tag) is held back one
// frame a character and shown in one step, so the widget never shows half a tag.
//
// A child path missing from the box's layout (or a child without the widget asked
// for) is logged with the box and the path; the derived box then stays inert.
//
// Sections: state - lookups - setters - typewriter - hooks.

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"

namespace Utility {

class InformationBoxSetParent : public Engine::Component {
    BB_COMPONENT(InformationBoxSetParent)
  public:
    // ---- state
    bool isPopComplete = false;      // the current reveal has ended or was forced
    Engine::Ref<Engine::Text> _ori;  // the widget the running reveal writes into
    std::string _target;             // the whole text the running reveal shows
    float _popOutTime = 0;           // the reveal's total time, seconds

    // Subscriptions of the box; the derived boxes name their channels here.
    virtual void UnRegisterAction() {}
    virtual void RegisterAction() {}
    // Looks up the box's child widgets (the derived boxes' fixed child names).
    virtual void ChildTransformGet() {}

    // ---- lookups: paths are child names joined by '/', from the object named down.
    // None (logged with the box and the path) when there is no such child.
    virtual Engine::SceneObject* GetObj(const std::string& target);
    // The Image on the child at `partName` below `target`; none (logged) when missing.
    virtual Engine::Image* GetImg(const std::string& partName, Engine::SceneObject* target);
    // The Text on the child at `partName` below `target`; none (logged) when missing.
    virtual Engine::Text* GetText(const std::string& partName, Engine::SceneObject* target);
    virtual Engine::Image* GetImg(const std::string& partName);
    virtual Engine::Text* GetText(const std::string& partName);
    virtual Engine::InputField* GetInputField(const std::string& partName);

    // ---- setters
    // Unless the box's object is being destroyed: shows the box, then sets the sprite.
    virtual void SetImg(Engine::Image* ori, Engine::Sprite* target);
    // Unless the box's object is being destroyed: shows the box, then sets the text.
    virtual void SetText(Engine::Text* ori, const std::string& target);
    // Shows the box, sets the sprite and the widget's colour.
    virtual void SetImg(Engine::Image* ori, Engine::Sprite* target, Engine::Color color);
    // Shows the box, sets the text and the widget's colour.
    virtual void SetText(Engine::Text* ori, const std::string& target, Engine::Color color);

    // ---- typewriter
    // multipleClick (every box): types `target` into `ori` over `popOutTime` seconds in
    // all, the first character now; isPopComplete is false until it ends. A reveal
    // still running is stopped first. Otherwise: shows the box and reveals `target`
    // with a text tween, leaving isPopComplete alone.
    virtual void SetTextCoroutine(Engine::Text* ori, const std::string& target, float popOutTime,
                                  bool multipleClick);
    // Stops the reveal, sets isPopComplete and raises currentLineOver(true), also when
    // no reveal runs. The subscribers of currentLineOver write the whole text.
    virtual void ForceClickText();

    // The derived boxes fill themselves here (from their bus channel).
    virtual void UpdateContent() {}
    // The derived boxes confirm here (from a button).
    virtual void EnsureEvent() {}

  protected:
    // ---- hooks
    // RegisterAction, then ChildTransformGet.
    void OnEnable() override;
    // UnRegisterAction.
    void OnDisable() override;

    // The reveal routine, "PopOutText".
    Engine::Routine PopOutText();
    // "<type> on "<object path>"", for log lines.
    std::string BoxName() const;

    // True once ChildTransformGet found every child widget the box needs.
    bool childrenFound_ = false;
};

}  // namespace Utility
