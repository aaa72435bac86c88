// The single-instance base: duplicates destroy their object, a destroyed
// instance frees the slot, and a successor created while the instance is being
// destroyed takes over.

#include <gtest/gtest.h>

#include "core/SingleTon.h"
#include "engine/Scene.h"

using Engine::ObjectRef;
using Engine::SceneObject;

namespace {

class Solo : public Utility::SingleTon<Solo> {
    BB_COMPONENT(Solo)
  public:
    int ownAwakeRuns = 0;

  protected:
    void Awake() override {
        SingleTon::Awake();
        ++ownAwakeRuns;  // runs even when the base step destroyed this object
    }
};
void Solo::Describe(Engine::TypeBuilder<Solo>&) {}

// Another single-instance type, to show the slots are per type.
class Pair : public Utility::SingleTon<Pair> {
    BB_COMPONENT(Pair)
};
void Pair::Describe(Engine::TypeBuilder<Pair>&) {}

struct SingleTonTest : ::testing::Test {
    Engine::Scene scene;
    void Frame() { scene.Step(1 / 60.f); }
};

TEST_F(SingleTonTest, ASecondComponentIsDestroyedWithItsWholeObject) {
    EXPECT_EQ(Solo::Instance(), nullptr);
    SceneObject* first = scene.CreateObject("first");
    Solo* one = first->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), one);

    SceneObject* second = scene.CreateObject("second");
    ObjectRef secondRef(second), childRef(scene.CreateObject("child", second));
    Engine::Ref<Pair> pairOnSecond(second->AddComponent<Pair>());
    Solo* two = second->AddComponent<Solo>();
    EXPECT_EQ(two->ownAwakeRuns, 1);
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(Solo::Instance(), one);

    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(pairOnSecond);  // the whole object goes, other components included
    EXPECT_EQ(Pair::Instance(), nullptr);
    EXPECT_EQ(Solo::Instance(), one);
    EXPECT_FALSE(first->IsDestroying());
}

TEST_F(SingleTonTest, AfterTheInstanceIsDestroyedTheNextOneTakesTheSlot) {
    SceneObject* first = scene.CreateObject("first");
    first->AddComponent<Solo>();
    scene.Destroy(first);
    Frame();
    EXPECT_EQ(Solo::Instance(), nullptr);

    SceneObject* next = scene.CreateObject("next");
    Solo* two = next->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), two);
    Frame();
    EXPECT_FALSE(next->IsDestroying());
    EXPECT_EQ(Solo::Instance(), two);
}

TEST_F(SingleTonTest, SlotsArePerType) {
    SceneObject* o = scene.CreateObject("both");
    Solo* solo = o->AddComponent<Solo>();
    Pair* pair = o->AddComponent<Pair>();
    EXPECT_EQ(Solo::Instance(), solo);
    EXPECT_EQ(Pair::Instance(), pair);
    EXPECT_FALSE(o->IsDestroying());
}

TEST_F(SingleTonTest, ACopyMadeWhileTheInstanceIsBeingDestroyedTakesOver) {
    // Mini-games are template copies that remove themselves; the next copy may be
    // made in the same frame. If it destroyed itself, both would be gone.
    SceneObject* tmpl = scene.CreateTemplate("Game");
    tmpl->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), nullptr);  // templates never wake

    SceneObject* firstCopy = scene.Instantiate(*tmpl);
    Solo* one = firstCopy->GetComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), one);

    scene.Destroy(firstCopy);
    SceneObject* secondCopy = scene.Instantiate(*tmpl);
    Solo* two = secondCopy->GetComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), two);
    EXPECT_FALSE(secondCopy->IsDestroying());

    Frame();
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(Solo::Instance(), two);

    // And a third copy while the second is alive is the duplicate again.
    ObjectRef third(scene.Instantiate(*tmpl));
    Frame();
    EXPECT_FALSE(third);
    EXPECT_EQ(Solo::Instance(), two);
}

TEST_F(SingleTonTest, TheSlotReadsNoneOnceTheSceneIsGone) {
    {
        Engine::Scene other;
        other.CreateObject("x")->AddComponent<Solo>();
        EXPECT_NE(Solo::Instance(), nullptr);
    }
    EXPECT_EQ(Solo::Instance(), nullptr);
}

}  // namespace
