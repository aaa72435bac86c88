// Point queries against 2D colliders, and the camera between world and canvas.

#include "engine/Physics2D.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"

using namespace Engine;

namespace {

// Checks which collider a point in the world hits, how a collider's shape is worked out, and how
// the camera converts between world units and canvas pixels. The fixture owns a scene with one
// named layer, and its helper places colliders that are one unit square unless resized. Objects
// carry the layer as a number while queries name it by string, so both must come from the same
// scene. The queries run directly on the scene, without stepping it first.
struct PresentPhysics : ::testing::Test {
    Scene scene;
    // Must be declared after scene, since members are initialised in that order and this one calls
    // into it.
    int events = scene.DefineLayer("InteractEvent");

    BoxCollider2D* Box(std::string name, Vec3 at, int layer, SceneObject* parent = nullptr) {
        SceneObject* o = scene.CreateObject(std::move(name), parent);
        o->localPosition = at;
        o->layer = layer;
        return o->AddComponent<BoxCollider2D>();
    }
};

// Both objects cover the point, so the layer alone decides. An unknown layer name finds nothing
// instead of falling back to all layers, while leaving the name out searches them all, and the
// wall wins as the later one in the tree.
TEST_F(PresentPhysics, FindsOnlyTheAskedLayer) {
    BoxCollider2D* bug = Box("bug", {0, 0, 0}, events);
    Box("wall", {0, 0, 0}, 0);  // later in the tree, on another layer
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.2f, 0.3f}, "InteractEvent"), bug);
    EXPECT_EQ(Physics2D::RaycastPoint(scene, {0.2f, 0.3f}, "InteractEvent"), bug);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.2f, 0.3f}, "NoSuchLayer"), nullptr);
    // The default box reaches 0.5 from its centre, so 0.6 is just outside.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.6f, 0}, "InteractEvent"), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.5f, 0.5f}, "InteractEvent"), bug);  // edges count
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0})->Object()->name, "wall");
}

// Both boxes cover the origin. Disabling the second uncovers the first, and deactivating their
// parent hides whatever is left.
TEST_F(PresentPhysics, TheLastInTreeOrderWinsAndHiddenOnesAreMissed) {
    SceneObject* map = scene.CreateObject("map");
    Box("first", {0, 0, 0}, events, map);
    BoxCollider2D* second = Box("second", {0.1f, 0, 0}, events, map);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}, "InteractEvent"), second);
    second->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}, "InteractEvent")->Object()->name, "first");
    map->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}, "InteractEvent"), nullptr);
}

// The three boxes lie far enough apart that one left over from an earlier step cannot answer a
// later query.
TEST_F(PresentPhysics, SizeOffsetScaleAndRotationShapeTheBox) {
    BoxCollider2D* zone = Box("zone", {-7.5f, 0, 0}, events);
    // Spans x -7.9 to -7.1 and y -4.5 to 4.5, so -7.2 is inside and -7.0 is outside.
    zone->size = {0.8f, 9};
    EXPECT_TRUE(Physics2D::OverlapPoint(scene, {-7.2f, 4.4f}, "InteractEvent"));
    EXPECT_FALSE(Physics2D::OverlapPoint(scene, {-7.0f, 0}, "InteractEvent"));

    BoxCollider2D* button = Box("button", {7, 3.7f, 0}, events);
    button->Object()->localScale = {2, 2, 1};
    // The offset is scaled along with the box: 0.5 x 2 moves the centre from 7 to 8, and a half
    // width of 1 gives x 7 to 9. An unscaled offset would end at 8.5 and miss the point at 8.9.
    button->offset = {0.5f, 0};
    EXPECT_TRUE(Physics2D::OverlapPoint(scene, {8.9f, 3.7f}, "InteractEvent"));
    EXPECT_FALSE(Physics2D::OverlapPoint(scene, {6.9f, 3.7f}, "InteractEvent"));

    BoxCollider2D* stick = Box("stick", {0, 0, 0}, events);
    stick->size = {4, 0.2f};
    // The long side now runs along y, from -2 to 2, while x reaches only 0.1 each way. The second
    // point would hit the unturned box.
    stick->Object()->rotationZ = 90;
    EXPECT_TRUE(Physics2D::OverlapPoint(scene, {0, 1.9f}, "InteractEvent"));
    EXPECT_FALSE(Physics2D::OverlapPoint(scene, {1.9f, 0}, "InteractEvent"));
}

// The size comes out in world units, 300 / 100 by 150 / 100, from the SpriteDisplay on the same
// object.
TEST_F(PresentPhysics, FitsTheSpritesSize) {
    SceneObject* o = scene.CreateObject("event");
    Sprite picture;
    picture.width = 300;
    picture.height = 150;
    picture.pixelsPerUnit = 100;
    o->AddComponent<SpriteDisplay>()->sprite = &picture;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->FitToSprite();
    EXPECT_EQ(box->size, (Vec2{3, 1.5f}));
}

// The camera's position maps to the canvas centre (960, 540) and y grows upwards, so five units up
// reach the top edge at 540 + 5 x 108 = 1080.
TEST(PresentCamera, OneWorldUnitIs108CanvasPixels) {
    Scene scene;
    SceneObject* eye = scene.CreateObject("Main Camera");
    Camera* camera = eye->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(camera->WorldToCanvas({0, 0, 0}), (Vec2{960, 540}));
    EXPECT_EQ(camera->WorldToCanvas({0, 5, 0}), (Vec2{960, 1080}));
    EXPECT_EQ(camera->WorldToCanvas({-1, -1, 0}), (Vec2{852, 432}));
    // Moving the camera shifts both conversions; its z of -10 does not affect them. On the way
    // back, 1068 and 648 are one unit from the centre, which gives 2 + 1 = 3 and 1 + 1 = 2.
    eye->localPosition = {2, 1, -10};
    EXPECT_EQ(camera->WorldToCanvas({2, 1, 0}), (Vec2{960, 540}));
    Vec3 back = camera->CanvasToWorld({1068, 648});
    EXPECT_FLOAT_EQ(back.x, 3);
    EXPECT_FLOAT_EQ(back.y, 2);
    // An inactive object's camera no longer counts as the main one.
    eye->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
