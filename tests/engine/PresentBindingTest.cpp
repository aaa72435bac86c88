// Bindings: content calls operations by name with a fixed argument, through buttons,
// pointer bindings and OnEnableBindings, on a component or (SetActive) on a scene
// object; a binding that does not fit is logged and calls nothing.

#include "engine/Binding.h"

#include "PresentUiFixture.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/OnEnableBindings.h"
#include "engine/PointerBindings.h"

using namespace Engine;
using namespace PresentTest;

namespace {

// Checks how a Binding, which holds a target, an operation name and an argument, is turned into a
// call. BoundBear is the target: each operation adds a line to calls, so a test can compare which
// operations ran, in what order and with what argument. Some tests call Invoke directly, where the
// result tells whether the call was made; others go through Button, PointerBindings or
// OnEnableBindings, driven by taps or activation. LogCapture collects the messages for bindings
// that do not fit. The later tests cover bindings on a scene object and on copies of a template.
class BoundBear : public Component {
    BB_COMPONENT(BoundBear)
  public:
    std::vector<std::string> calls;
    void Hug() { calls.push_back("Hug"); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Grow(float f) { calls.push_back("Grow " + std::to_string(f)); }
    void Sleep(bool b) { calls.push_back(b ? "Sleep yes" : "Sleep no"); }
};

// The order of registration shows: the message for an unknown operation lists the names in this
// order, and the unknownOperation case compares it word for word.
void BoundBear::Describe(TypeBuilder<BoundBear>& b) {
    b.Operation("Hug", &BoundBear::Hug);
    b.Operation("Say", &BoundBear::Say);
    b.Operation("Count", &BoundBear::Count);
    b.Operation("Grow", &BoundBear::Grow);
    b.Operation("Sleep", &BoundBear::Sleep);
}

// With arg left out the binding carries no argument, which suits Hug and is a mistake for Count.
// The notification keeps its default unless the test sets it afterwards.
Binding Bind(Component* target, std::string op, OpArg arg = {}) {
    Binding b;
    b.target = target;
    b.operation = std::move(op);
    b.argument = std::move(arg);
    return b;
}

// Fills object and leaves target unset. Invoke rejects a binding that has both.
Binding BindObject(SceneObject* object, std::string op, OpArg arg = {}) {
    Binding b;
    b.object = object;
    b.operation = std::move(op);
    b.argument = std::move(arg);
    return b;
}

struct PresentBinding : UiFixture {
    BoundBear* bear = nullptr;
    // Being a member, it collects from before SetUp to the end of the test, so a test can also
    // check that nothing was logged.
    LogCapture log;
    void SetUp() override {
        UiFixture::SetUp();
        bear = scene.CreateObject("bear")->AddComponent<BoundBear>();
    }
};

struct CallCase {
    const char* name;
    std::string operation;
    OpArg argument;
    std::string call;
    // GoogleTest finds this function through the type of its argument and prints the short name
    // when a case fails, instead of the raw bytes of the struct.
    friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }
};

class PresentBindingCalls : public ::testing::TestWithParam<CallCase> {};

// The whole list is compared, so an operation called twice fails as surely as one called with the
// wrong argument.
TEST_P(PresentBindingCalls, CallsTheOperationWithItsArgument) {
    const CallCase& c = GetParam();
    Scene scene;
    BoundBear* bear = scene.CreateObject("bear")->AddComponent<BoundBear>();
    EXPECT_TRUE(Invoke(Bind(bear, c.operation, c.argument), "test"));
    EXPECT_EQ(bear->calls, std::vector<std::string>{c.call});
}

// Numbers convert between the two kinds when nothing is lost: the int 2 reaches Grow as 2.0, and
// 4.0f reaches Count as 4. The mistakes below hold the other side, 2.5f for Count. The six
// decimals come from std::to_string.
INSTANTIATE_TEST_SUITE_P(
    Present, PresentBindingCalls,
    ::testing::Values(CallCase{"none", "Hug", {}, "Hug"},
                      CallCase{"string", "Say", std::string("采血管"), "Say 采血管"},
                      CallCase{"int", "Count", 3, "Count 3"},
                      CallCase{"float", "Grow", 0.5f, "Grow 0.500000"},
                      CallCase{"wholeNumberForFloat", "Grow", 2, "Grow 2.000000"},
                      CallCase{"wholeFloatForInt", "Count", 4.0f, "Count 4"},
                      CallCase{"bool", "Sleep", true, "Sleep yes"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string operation;
    OpArg argument;
    // Only a part of the expected line, searched for in the message; the place passed to Invoke is
    // checked separately.
    std::string logged;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class PresentBindingMistakes : public ::testing::TestWithParam<BadCase> {};

TEST_P(PresentBindingMistakes, LogAndCallNothing) {
    const BadCase& c = GetParam();
    Scene scene;
    BoundBear* bear = scene.CreateObject("bear")->AddComponent<BoundBear>();
    LogCapture log;
    EXPECT_FALSE(Invoke(Bind(bear, c.operation, c.argument), "Button on \"Canvas/OK\""));
    EXPECT_TRUE(bear->calls.empty());
    // One mistake gives exactly one line, so a binding is not reported once for its name and again
    // for its argument.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Button on \"Canvas/OK\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Present, PresentBindingMistakes,
    ::testing::Values(
        BadCase{
            "unknownOperation",
            "Dance",
            {},
            "BoundBear on \"bear\" has no bindable operation \"Dance\" (it has: Hug, Say, Count, "
            "Grow, Sleep)"},
        BadCase{"missingArgument",
                "Count",
                {},
                "Count of BoundBear on \"bear\" takes an int, but the binding gives no argument"},
        BadCase{"wrongKind", "Say", 3, "takes a string, but the binding gives the int 3"},
        BadCase{"fractionForInt", "Count", 2.5f,
                "takes an int, but the binding gives the float 2.5"},
        BadCase{"argumentForNone", "Hug", std::string("x"),
                "takes no argument, but the binding gives the string \"x\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentBinding, AGoneTargetIsLogged) {
    Binding b = Bind(bear, "Hug");
    scene.Destroy(bear->Object());
    // No frame runs in this test, so the destroyed object is flushed by hand before the binding is
    // tried. From here on bear points to nothing and must not be used.
    scene.FlushDestroyed();
    EXPECT_FALSE(Invoke(b, "test"));
    EXPECT_TRUE(log.Contains("target component is not set or no longer exists"));
}

TEST_F(PresentBinding, ButtonClickRunsBindingsInOrderThenListeners) {
    SceneObject* ok = Widget("OK", nullptr, 500, 500);
    auto* button = ok->AddComponent<Button>();
    // Dance does not exist on BoundBear, so the middle entry fails between two good ones.
    button->onClick = {Bind(bear, "Say", std::string("one")), Bind(bear, "Dance"),
                       Bind(bear, "Count", 2)};
    button->clicked.Add([&] { bear->calls.push_back("listener"); });
    Frame();
    Tap({500, 500});
    // The bad binding in the middle is logged; the others still run.
    EXPECT_EQ(bear->calls, (std::vector<std::string>{"Say one", "Count 2", "listener"}));
    EXPECT_TRUE(log.Contains("Button on \"Canvas/OK\""));
}

TEST_F(PresentBinding, ButtonTintsWhilePressedAndNotInteractableDoesNothing) {
    SceneObject* ok = Widget("OK", nullptr, 500, 500);
    auto* button = ok->AddComponent<Button>();
    button->onClick = {Bind(bear, "Hug")};
    Image* image = ok->GetComponent<Image>();
    Frame();
    // Press and release are split here so that the tint can be seen while the pointer is down.
    // Together they count as one click, hence one Hug.
    Press({500, 500});
    EXPECT_EQ(image->tint, button->pressedColor);
    Release({500, 500});
    EXPECT_EQ(image->tint, button->normalColor);
    EXPECT_EQ(bear->calls.size(), 1u);

    button->interactable = false;
    Frame();
    // The tint follows interactable after a frame, without any pointer event.
    EXPECT_EQ(image->tint, button->disabledColor);
    Tap({500, 500});
    EXPECT_EQ(bear->calls.size(), 1u);
}

TEST_F(PresentBinding, ADisabledButtonLetsTheClickBubble) {
    SceneObject* panel = Widget("panel", nullptr, 500, 500, 400, 400);
    panel->AddComponent<Button>()->onClick = {Bind(bear, "Say", std::string("panel"))};
    // Placed at the centre of the panel, so a tap at 500, 500 lies over both buttons.
    SceneObject* ok = Widget("OK", panel, 0, 0);
    ok->AddComponent<Button>()->onClick = {Bind(bear, "Say", std::string("ok"))};
    Frame();
    Tap({500, 500});
    ok->GetComponent<Button>()->SetEnabled(false);
    Tap({500, 500});
    // The first tap is taken by the inner button and does not reach the panel as well. After it is
    // disabled, the same tap passes up to the panel, so each tap gives exactly one call.
    EXPECT_EQ(bear->calls, (std::vector<std::string>{"Say ok", "Say panel"}));
}

TEST_F(PresentBinding, PointerBindingsCallByNotification) {
    SceneObject* slot = Widget("slot", nullptr, 500, 500);
    auto* bindings = slot->AddComponent<PointerBindings>();
    Binding drag = Bind(bear, "Count", 1);
    drag.notification = PointerNotification::Drag;
    Binding drop = Bind(bear, "Say", std::string("drop"));
    drop.notification = PointerNotification::Drop;
    Binding press = Bind(bear, "Hug");
    press.notification = PointerNotification::Press;
    // Listed in another order than the events arrive, so the calls below prove that the
    // notification picks the binding, not its place in the list.
    bindings->bindings = {drag, drop, press};
    std::vector<Vec2> ends;
    bindings->AddListener(PointerNotification::EndDrag,
                          [&](const PointerEvent& e) { ends.push_back(e.position); });
    Frame();
    Press({500, 500});
    MoveTo({530, 500});
    Release({520, 500});
    // Press gives Hug, the move to 530 gives the first Count 1, and the release at 520 is a
    // further move, which gives the second. The slot lies under its own drag, so it also gets the
    // drop.
    EXPECT_EQ(bear->calls, (std::vector<std::string>{"Hug", "Count 1", "Count 1", "Say drop"}));
    // The listener added in code hears EndDrag once, with the position of the release and not of
    // the last move.
    EXPECT_EQ(ends, std::vector<Vec2>{Vec2(520, 500)});
}

TEST_F(PresentBinding, PointerBindingsWithoutThatNotificationLetItBubble) {
    SceneObject* panel = Widget("panel", nullptr, 500, 500, 400, 400);
    // Keeps the default notification, which a tap sets off.
    Binding click = Bind(bear, "Say", std::string("panel"));
    panel->AddComponent<PointerBindings>()->bindings = {click};
    SceneObject* icon = Widget("icon", panel, 0, 0);
    Binding drop = Bind(bear, "Hug");
    drop.notification = PointerNotification::Drop;
    // The icon binds only Drop, so it has nothing for a click and the panel beneath it gets the
    // tap.
    icon->AddComponent<PointerBindings>()->bindings = {drop};
    Frame();
    Tap({500, 500});
    EXPECT_EQ(bear->calls, std::vector<std::string>{"Say panel"});
}

TEST_F(PresentBinding, ATemplateCopysBindingsPointIntoTheCopy) {
    SceneObject* original = scene.CreateTemplate("Game");
    BoundBear* own = original->AddComponent<BoundBear>();
    SceneObject* button = scene.CreateObject("OK", original);
    Button* source = button->AddComponent<Button>();
    source->onClick = {Bind(own, "Hug")};
    // A listener added in code captures the original's bear, so a copy that took it over would
    // write into own->calls. The empty list at the end shows that neither this listener nor the
    // binding reached the original.
    source->clicked.Add([&] { own->calls.push_back("listener of the original"); });
    SceneObject* copy = scene.Instantiate(*original, canvas);
    Button* copied = copy->Find("OK")->GetComponent<Button>();
    // The target has moved from the original's BoundBear to the one at the same place in the copy.
    EXPECT_EQ(copied->onClick[0].target.GetComponent(), copy->GetComponent<BoundBear>());
    copied->Click();
    EXPECT_EQ(copy->GetComponent<BoundBear>()->calls, std::vector<std::string>{"Hug"});
    EXPECT_TRUE(own->calls.empty());
}

// ---- bindings on a scene object ----------------------------------------------------------

TEST_F(PresentBinding, AnObjectBindingSetsTheObjectActive) {
    SceneObject* panel = scene.CreateObject("panel");
    // Hidden first, so that the true below has something to change.
    panel->SetActive(false);
    EXPECT_TRUE(Invoke(BindObject(panel, "SetActive", true), "test"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Invoke(BindObject(panel, "SetActive", false), "test"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PresentBinding, AnObjectBindingThatDoesNotFitIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        Binding binding;
        std::string logged;
    };
    SceneObject* panel = scene.CreateObject("panel");
    // This binding would be valid on its own; naming a component as well makes it ambiguous, and
    // neither of the two is acted on.
    Binding both = BindObject(panel, "SetActive", false);
    both.target = bear;
    // The panel starts active and the values given are false or 0, so a binding carried out by
    // mistake would hide it and fail the activeSelf check. The 0 also shows that an int is not
    // taken as false.
    const Case cases[] = {
        {"another operation", BindObject(panel, "Hide", false),
         "the object \"panel\" has one bindable operation, SetActive, not \"Hide\""},
        {"no argument", BindObject(panel, "SetActive"),
         "SetActive of the object \"panel\" takes true or false, but the binding gives no "
         "argument"},
        {"a number", BindObject(panel, "SetActive", 0),
         "takes true or false, but the binding gives the int 0"},
        {"an object and a component", both,
         "it names both a target component and an object; give only one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, as the check below counts exactly one line.
        log.lines.clear();
        EXPECT_FALSE(Invoke(c.binding, "Button on \"Canvas/OK\""));
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(bear->calls.empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    }
}

TEST_F(PresentBinding, AGoneObjectIsLogged) {
    SceneObject* panel = scene.CreateObject("panel");
    Binding b = BindObject(panel, "SetActive", false);
    scene.Destroy(panel);
    scene.FlushDestroyed();
    EXPECT_FALSE(Invoke(b, "test"));
    EXPECT_TRUE(log.Contains("is not set or no longer exists"));
}

TEST_F(PresentBinding, AButtonShowsAPanelThroughAnObjectBinding) {
    SceneObject* panel = Widget("panel", nullptr, 1000, 500);
    panel->SetActive(false);
    SceneObject* ok = Widget("OK", nullptr, 500, 500);
    // One list may mix component and object bindings; the check on Hug shows that the first does
    // not stop the second.
    ok->AddComponent<Button>()->onClick = {Bind(bear, "Hug"), BindObject(panel, "SetActive", true)};
    Frame();
    Tap({500, 500});
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(bear->calls, std::vector<std::string>{"Hug"});
}

TEST_F(PresentBinding, ATemplateCopysObjectBindingsPointIntoTheCopy) {
    SceneObject* original = scene.CreateTemplate("Game");
    SceneObject* sign = scene.CreateObject("WinSign", original);
    sign->SetActive(false);
    SceneObject* button = scene.CreateObject("OK", original);
    // Points at the sign inside the template, so a copy that kept this pointer would show the
    // template's sign and leave its own hidden.
    button->AddComponent<Button>()->onClick = {BindObject(sign, "SetActive", true)};
    SceneObject* copy = scene.Instantiate(*original, canvas);
    copy->Find("OK")->GetComponent<Button>()->Click();
    EXPECT_TRUE(copy->Find("WinSign")->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
}

// ---- OnEnableBindings -----------------------------------------------------------------------

TEST(PresentOnEnableBindings, RunEachTimeTheObjectBecomesActiveFromTheStartOn) {
    Scene scene;
    LogCapture log;
    // The bindings are assigned after AddComponent has returned, so the menu is built within a
    // load and first becomes active in EndLoad, with its list complete.
    scene.BeginLoad();
    BoundBear* bear = scene.CreateObject("bear")->AddComponent<BoundBear>();
    SceneObject* menu = scene.CreateObject("Menu");
    SceneObject* buttons = scene.CreateObject("Buttons", menu);
    SceneObject* resume = scene.CreateObject("继续", buttons);
    // Hidden at the start, so only the second binding can show it. It sits two levels below the
    // menu, inside the part that is waking up while the bindings run.
    resume->SetActive(false);
    menu->AddComponent<OnEnableBindings>()->bindings = {
        Bind(bear, "Count", 1), BindObject(resume, "SetActive", true), Bind(bear, "Dance"),
        Bind(bear, "Say", std::string("done"))};
    scene.EndLoad();
    // At the start: in order, a failing binding logged and the rest still run.
    EXPECT_EQ(bear->calls, (std::vector<std::string>{"Count 1", "Say done"}));
    EXPECT_TRUE(resume->activeInHierarchy()) << "shown under a parent that was being woken";
    EXPECT_TRUE(log.Contains("OnEnableBindings on \"Menu\""));

    // Hidden by hand, so the next activation of the menu has to show it again.
    resume->SetActive(false);
    menu->SetActive(false);
    EXPECT_EQ(bear->calls.size(), 2u) << "nothing runs when the object goes";
    menu->SetActive(true);
    // Each run adds two calls, Count 1 and Say done, while Dance adds none: two after the load,
    // still two after hiding, four now.
    EXPECT_EQ(bear->calls.size(), 4u);
    EXPECT_TRUE(resume->activeInHierarchy());
    // Buttons is a child of the menu, so switching it off and on leaves the menu active throughout
    // and runs nothing.
    buttons->SetActive(false);
    buttons->SetActive(true);
    EXPECT_EQ(bear->calls.size(), 4u) << "only its own object's activation counts";
}

}  // namespace
