// The engine's object model: hook order, activity, destruction, handles and template copies.

#include <gtest/gtest.h>

#include "engine/Scene.h"

using namespace Engine;

namespace {

// Records every hook call of the Recorder components in one shared list and compares it with the
// expected sequence, while other tests check handles, copies, transforms and lookups directly.
// Recorders write "tag.Hook" as the scene wakes, steps and destroys them, so the list shows order
// across objects as well as within one. It lives at namespace scope, outlasts each scene and has
// to be emptied before every test.
std::vector<std::string> journal;

class Recorder : public Component {
    BB_COMPONENT(Recorder)
public:
    std::string tag = "r";
    ObjectRef target;
    Ref<Recorder> buddy;
    std::vector<ObjectRef> others;
    bool deactivateSelfOnAwake = false;

protected:
    void Awake() override {
        journal.push_back(tag + ".Awake");
        // Runs between Awake and OnEnable, so the engine must check activity again before it
        // enables the component.
        if (deactivateSelfOnAwake) Object()->SetActive(false);
    }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// The template test relies on these four values arriving in a copy; deactivateSelfOnAwake is not
// described.
void Recorder::Describe(TypeBuilder<Recorder>& b) {
    b.Field("tag", &Recorder::tag);
    b.Field("target", &Recorder::target);
    b.Field("buddy", &Recorder::buddy);
    b.Field("others", &Recorder::others);
}

// The tag is set before the component is attached because attaching to an active object runs Awake
// and OnEnable at once, and both write the tag to the journal.
Recorder* AddRecorder(SceneObject* o, std::string tag) {
    auto r = std::make_unique<Recorder>();
    r->tag = std::move(tag);
    return static_cast<Recorder*>(o->AddComponent(std::move(r)));
}

struct SceneTest : ::testing::Test {
    // The previous test's scene may have logged OnDisable and OnDestroy while it was torn down,
    // after that test's last check.
    void SetUp() override { journal.clear(); }
    Scene scene;
    void Frame() { scene.Step(1.0f / 60); }
};

}  // namespace

TEST_F(SceneTest, HooksRunInOrderAcrossFrames) {
    SceneObject* o = scene.CreateObject("bear");
    AddRecorder(o, "r");  // awake and enabled at once: the object is active
    Frame();
    Frame();
    o->SetActive(false);
    o->SetActive(true);
    scene.Destroy(o);
    // Seven entries so far: Awake, OnEnable, Start, two Updates, then OnDisable and OnEnable from
    // the toggle. Destroy has added nothing yet; the next frame still updates the object before
    // disabling and destroying it. Start does not run again after the toggle.
    EXPECT_EQ(journal.size(), 7u);
    Frame();
    std::vector<std::string> expected{"r.Awake",     "r.OnEnable", "r.Start",   "r.Update",
                                      "r.Update",    "r.OnDisable", "r.OnEnable", "r.Update",
                                      "r.OnDisable", "r.OnDestroy"};
    // The name was set after Awake/OnEnable ran with the default tag, which is also "r".
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, InactiveObjectsStayAsleepUntilFirstActive) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    SceneObject* child = scene.CreateObject("child", parent);
    AddRecorder(child, "c");
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frame();
    EXPECT_EQ(journal.back(), "c.Update");
}

TEST_F(SceneTest, LoadWakesInTreeOrder) {
    scene.BeginLoad();
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b", a);
    SceneObject* c = scene.CreateObject("c");
    // Components are added in the reverse of the expected order, so waking in order of creation
    // would fail. b comes before c because a's children are visited before the next root, and each
    // object is enabled before the next one wakes.
    AddRecorder(c, "c");
    AddRecorder(b, "b");
    AddRecorder(a, "a");
    EXPECT_TRUE(journal.empty());
    scene.EndLoad();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                                 "c.Awake", "c.OnEnable"}));
}

TEST_F(SceneTest, DestructionCompletesAtEndOfFrameAndHandlesReadNone) {
    SceneObject* o = scene.CreateObject("bug");
    SceneObject* child = scene.CreateObject("leg", o);
    // Only the parent is destroyed below, yet the handles to the child and its component must also
    // read empty. The raw pointers may not be used once the frame has ended.
    ObjectRef handle(o), childHandle(child);
    Ref<Recorder> comp(AddRecorder(child, "leg"));
    scene.Destroy(o);
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_TRUE(o->IsDestroying());
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(SceneTest, DelayedDestructionWaitsItsTime) {
    SceneObject* o = scene.CreateObject("game");
    ObjectRef handle(o);
    scene.Destroy(o, 0.5f);
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_TRUE(handle);
    Frame();  // 30 frames of 1/60 s
    EXPECT_FALSE(handle);
}

TEST_F(SceneTest, ActivatingFromAwakeIsRespected) {
    SceneObject* o = scene.CreateObject("shy");
    auto r = std::make_unique<Recorder>();
    r->tag = "s";
    r->deactivateSelfOnAwake = true;
    o->AddComponent(std::move(r));
    // No OnEnable follows, and no OnDisable either, since the component had not been enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Awake"}));
    EXPECT_FALSE(o->activeInHierarchy());
}

TEST_F(SceneTest, TemplateCopiesPointIntoTheCopy) {
    SceneObject* outside = scene.CreateObject("outside");
    SceneObject* tmpl = scene.CreateTemplate("Game01");
    SceneObject* hint = scene.CreateObject("Hint", tmpl);
    auto* rootComp = AddRecorder(tmpl, "root");
    auto* hintComp = AddRecorder(hint, "hint");
    rootComp->target = hint;
    rootComp->buddy = hintComp;
    // The list mixes both kinds of reference: one to an object inside the template, which must be
    // redirected to its counterpart in the copy, and one to an outside object, which must stay as
    // it is.
    rootComp->others = {ObjectRef(hint), ObjectRef(outside)};
    hintComp->target = outside;
    EXPECT_TRUE(journal.empty());  // templates never wake

    SceneObject* parent = scene.CreateObject("MiniGameUI");
    SceneObject* copy = scene.Instantiate(*tmpl, parent);
    ASSERT_NE(copy, tmpl);
    EXPECT_EQ(copy->Parent(), parent);
    SceneObject* copyHint = copy->Find("Hint");
    ASSERT_NE(copyHint, nullptr);
    auto* copyRoot = copy->GetComponent<Recorder>();
    auto* copyHintComp = copyHint->GetComponent<Recorder>();
    EXPECT_EQ(copyRoot->target.Get(), copyHint);
    EXPECT_EQ(copyRoot->buddy.Get(), copyHintComp);
    EXPECT_EQ(copyRoot->others[0].Get(), copyHint);
    EXPECT_EQ(copyRoot->others[1].Get(), outside);
    EXPECT_EQ(copyHintComp->target.Get(), outside);
    EXPECT_EQ(rootComp->target.Get(), hint);  // the template is untouched
    // Only the copy's components appear here, the root before its child, each with the tag it had
    // in the template.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "hint.Awake",
                                                 "hint.OnEnable"}));
}

TEST_F(SceneTest, TransformsComposeThroughParents) {
    SceneObject* parent = scene.CreateObject("p");
    parent->localPosition = {1, 2, 0};
    parent->localScale = {2, 2, 1};
    parent->rotationZ = 90;
    SceneObject* child = scene.CreateObject("c", parent);
    child->localPosition = {1, 0, 0};
    // Scale comes first, then rotation, then the parent's position: (1, 0) becomes (2, 0), turned
    // by 90 degrees (0, 2), and moved by (1, 2) gives (1, 4). Setting the world position runs this
    // backwards: (5, 5) becomes local (1.5, -2).
    Vec3 w = child->WorldPosition();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    child->SetWorldPosition({5, 5, 0});
    Vec3 back = child->WorldPosition();
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, 5, 1e-5);
}

TEST_F(SceneTest, SceneTeardownRunsDisableAndDestroy) {
    {
        // The inner block ends the scene's life before the journal is read. No frame was stepped,
        // so neither Start nor Update appears.
        Scene local;
        AddRecorder(local.CreateObject("x"), "x");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable",
                                                 "x.OnDestroy"}));
}

TEST_F(SceneTest, FindResolvesPathsAndLayersAreNamed) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    SceneObject* ui = scene.CreateObject("DialogUI", canvas);
    EXPECT_EQ(scene.Find("Canvas/DialogUI"), ui);
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(ui->Path(), "Canvas/DialogUI");
    int layer = scene.DefineLayer("InteractEvent");
    // Defining a name again returns the existing index instead of adding a second layer, while
    // looking up an unknown name gives -1.
    EXPECT_EQ(scene.DefineLayer("InteractEvent"), layer);
    EXPECT_EQ(scene.LayerName(layer), "InteractEvent");
    EXPECT_EQ(scene.LayerIndex("Missing"), -1);
}
