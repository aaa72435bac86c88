// Event objects: initialization, the refresh from the saved half (role places, hiding,
// the "New" marker, pictures, sections), navigation places and the hand-over.

#include <gtest/gtest.h>

#include "audio/InteractSound.h"
#include "dialog/RunnerWorld.h"
#include "engine/Image.h"
#include "world/FreeJuicy.h"

namespace {

using System::GameEvents;

// Most tests here follow one path: change a record's `eventSaveData`, raise `updateEvents`, then
// look at the object. Writing to the record alone is a plain assignment and notifies nobody.
struct DialogSetTest : RunnerTest::RunnerWorld {
    // True only if the picture is drawn and the collider takes part, so a false result does not
    // say which of the two is off. It needs a sprite: a UI object has a null `thisRender` and must
    // be checked through its image.
    bool Shown(const ViewCtrl::DialogSet* set) const {
        return set->thisRender->drawn && set->thisCollider2D->enabled();
    }
};

TEST_F(DialogSetTest, InitializationMakesTheObjectTappable) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "你好");
    EXPECT_TRUE(set->is2D);
    EXPECT_EQ(scene.LayerName(set->Object()->layer), "InteractEvent");
    EXPECT_EQ(set->thisRender.Get(), set->GetComponent<Engine::SpriteDisplay>());
    EXPECT_EQ(set->thisCollider2D.Get(), set->GetComponent<Engine::BoxCollider2D>());
    // Holds right after loading; the object has its own copy of the saved half, which can differ
    // once the record changes.
    EXPECT_EQ(set->eventSaveData, set->eventData->eventSaveData);
    ASSERT_NE(set->GetComponent<FreeJuicy>(), nullptr);
    ASSERT_NE(set->GetComponent<Utility::InteractSound>(), nullptr);
    EXPECT_EQ(set->GetComponent<Utility::InteractSound>()->soundType, MusicCtrl::SoundType::正确);
}

TEST_F(DialogSetTest, WithoutPoolOrColliderOrWithItsOwnPunch) {
    Model::EventDataSo* data = AddRecord("s01_e09", "x");
    Engine::SceneObject* object =  // a punch of its own, no pool, no collider
        Place("templates/bare_event.json", "s01_e09", {}, [data](Engine::SceneObject& o) {
            // Only the record is set, and `eventPoolData` is left alone, which is the case the
            // layer check below relies on.
            o.GetComponent<ViewCtrl::DialogSet>()->eventData = data;
        });
    auto* juicy = object->GetComponent<FreeJuicy>();
    auto* set = object->GetComponent<ViewCtrl::DialogSet>();
    EXPECT_EQ(object->layer, 0) << "no pool: the layer the content gave it";
    ASSERT_NE(set->thisCollider2D.Get(), nullptr) << "a box collider is added";
    // Comparing with the pointer taken above shows that the object's own punch is kept and not
    // replaced. The sound that the ordinary event gets in the test before is absent here.
    EXPECT_EQ(object->GetComponent<FreeJuicy>(), juicy);
    EXPECT_EQ(object->GetComponent<Utility::InteractSound>(), nullptr);
}

// Two objects share one record, and its posID is compared with the objects' names. Changing posID
// therefore moves the role from one object to the other at the next refresh, and at most one of
// them shows.
TEST_F(DialogSetTest, RoleEventIsShownOnlyAtItsPlace) {
    Model::EventDataSo* nurse = AddRecord("s01_nurse", "护士来了");
    nurse->eventDefaultSet.roleName = "护士";
    ViewCtrl::DialogSet* left = AddEventObject("s01_r1", nurse, {-3, 0, 0});
    ViewCtrl::DialogSet* right = AddEventObject("s01_r2", nurse, {3, 0, 0});
    EXPECT_FALSE(Shown(left)) << "an empty posID is nowhere";
    EXPECT_FALSE(Shown(right));

    nurse->eventSaveData.posID = "s01_r2";
    GameEvents::updateEvents.Raise();
    EXPECT_FALSE(Shown(left));
    EXPECT_TRUE(Shown(right));

    nurse->eventSaveData.posID = "s01_r1";
    GameEvents::updateEvents.Raise();
    EXPECT_TRUE(Shown(left));
    EXPECT_FALSE(Shown(right));
}

// The marker needs isNew set and both hiding flags clear. The steps try isHide alone, isTeamHide
// alone, neither, and finally neither with isNew off; only the third shows the marker.
TEST_F(DialogSetTest, HiddenEventNeverShowsItsNewMarker) {
    Model::EventDataSo* data = AddRecord("s01_e01", "你好");
    data->eventSaveData.isNew = true;
    data->eventSaveData.isHide = true;
    // The last argument asks for an object with a marker, which the assertion below confirms
    // before `newHint` is used.
    ViewCtrl::DialogSet* set = AddEventObject("s01_e01", data, {0, 0, 0}, true);
    ASSERT_TRUE(set->newHint);
    EXPECT_FALSE(set->newHint->activeSelf());
    EXPECT_FALSE(Shown(set));

    data->eventSaveData.isHide = false;
    data->eventSaveData.isTeamHide = true;
    GameEvents::updateEvents.Raise();
    EXPECT_FALSE(set->newHint->activeSelf()) << "the second hiding flag hides it too";

    data->eventSaveData.isTeamHide = false;
    GameEvents::updateEvents.Raise();
    EXPECT_TRUE(set->newHint->activeSelf());
    EXPECT_TRUE(Shown(set));
    data->eventSaveData.isNew = false;
    GameEvents::updateEvents.Raise();
    EXPECT_FALSE(set->newHint->activeSelf());
}

TEST_F(DialogSetTest, SectionOfTheCurrentStep) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "零\n一行|第一段||第三段");
    EXPECT_EQ(set->currentEventContent, "零\n一行");
    // The script splits at each bar into sections 0 to 3, with section 2 empty. The indices 4, -1
    // and 9 are outside that range, and each expects the text of the case before it: 4 and -1 the
    // empty one, 9 that of section 1. The cases share one object, so their order is part of the
    // test.
    struct Case {
        int index;
        std::string content;
    } cases[] = {{3, "第三段"}, {2, ""}, {4, ""}, {-1, ""}, {1, "第一段"}, {9, "第一段"}};
    for (const Case& c : cases) {
        set->eventData->eventSaveData.eventIndex = c.index;
        // Called directly, because changing the index in the record does not by itself reload the
        // text.
        set->PreLoadCurrentContent();
        EXPECT_EQ(set->currentEventContent, c.content) << c.index;
    }
    // A script without a bar is one section, taken whole.
    ViewCtrl::DialogSet* single = AddEvent("s01_e02", "没有分段", {4, 0, 0});
    EXPECT_EQ(single->currentEventContent, "没有分段");
}

TEST_F(DialogSetTest, ReplacementPictureStaysUntilAnotherIsShown) {
    Engine::Sprite& day = world.Get<Engine::Sprite>("day");
    Engine::Sprite& night = world.Get<Engine::Sprite>("night");
    Model::EventDataSo* data = AddRecord("s01_e01", "你好");
    data->eventDefaultSet.exchangedImages = {&day, &night};
    // Index 1 picks the second entry, night, while the object loads. The -1 further down picks no
    // entry, and the refresh leaves night in place.
    data->eventSaveData.exchangeImageIndex = 1;
    ViewCtrl::DialogSet* set = AddEventObject("s01_e01", data);
    EXPECT_EQ(set->thisRender->sprite, &night);
    data->eventSaveData.exchangeImageIndex = -1;  // as after a reset
    GameEvents::updateEvents.Raise();
    EXPECT_EQ(set->thisRender->sprite, &night);
    // Only 0 and 1 are valid with two pictures, so 7 changes nothing, while 0 below does.
    set->ChangeImage(7);
    EXPECT_EQ(set->thisRender->sprite, &night);
    set->ChangeImage(0);
    EXPECT_EQ(set->thisRender->sprite, &day);
}

// Here the picture is an Image, so `thisUIRender` is filled and `thisRender` stays null. Hiding
// has to reach the image, the attached sprite and the collider one by one, because the object
// itself is not deactivated.
TEST_F(DialogSetTest, UIObjectHidesItsImageAndTheAttachedPicture) {
    Model::EventDataSo* data = AddRecord("s01_ui", "x");
    Engine::SceneObject* object =  // an image, and a picture "Shadow" attached to it
        Place("templates/ui_object.json", "s01_ui", {}, [data](Engine::SceneObject& o) {
            o.GetComponent<ViewCtrl::DialogSet>()->eventData = data;
        });
    auto* image = object->GetComponent<Engine::Image>();
    auto* attached = object->Find("Shadow")->GetComponent<Engine::SpriteDisplay>();
    auto* set = object->GetComponent<ViewCtrl::DialogSet>();
    EXPECT_TRUE(set->isUI);
    EXPECT_EQ(set->thisUIRender.Get(), image);
    EXPECT_EQ(set->thisRender.Get(), nullptr);
    set->EventChangeHide(true);
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(attached->drawn);
    EXPECT_FALSE(set->thisCollider2D->enabled());
    EXPECT_TRUE(object->activeSelf()) << "the object stays active";
    set->EventChangeHide(false);
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(attached->drawn);
}

TEST_F(DialogSetTest, NavigationObjectsGoToTheirPlaces) {
    struct Case {
        const char* name;
        // Names the one flag to switch on, so a single loop body can cover all three kinds of
        // navigation object.
        bool ViewCtrl::DialogSet::*flag;
        Engine::Vec3 position;
        Engine::Vec2 box;
        bool keepsPicture;
    } cases[] = {
        {"s01_map", &ViewCtrl::DialogSet::isMapBt, {7, 3.7f, 0}, {2, 2}, true},
        {"s01_left", &ViewCtrl::DialogSet::isLeftTrans, {-7.5f, 0, 0}, {0.8f, 9}, false},
        {"s01_right", &ViewCtrl::DialogSet::isRightTrans, {7.4f, -1.4f, 0}, {1, 6}, false},
    };
    // All three start from the same authored place and box, so the differing results come from the
    // flag alone. Position, size and offset are overwritten; the picture stays only on the map
    // button, which is also the only one checked for a new scale.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At (1, 1) with a 2 x 2 box offset by (0.5, 0.5) and a picture, as authored.
        Engine::SceneObject* object = Place(
            "templates/navigation.json", c.name, {1, 1, 0},
            [&](Engine::SceneObject& o) { o.GetComponent<ViewCtrl::DialogSet>()->*c.flag = true; });
        auto* sprite = object->GetComponent<Engine::SpriteDisplay>();
        auto* box = object->GetComponent<Engine::BoxCollider2D>();
        EXPECT_EQ(object->WorldPosition(), c.position);
        EXPECT_EQ(box->size, c.box);
        EXPECT_EQ(box->offset, (Engine::Vec2{0, 0}));
        EXPECT_EQ(sprite->sprite != nullptr, c.keepsPicture);
        if (c.flag == &ViewCtrl::DialogSet::isMapBt) {
            EXPECT_EQ(object->localScale, (Engine::Vec3{0.9f, 0.9f, 0}));
        }
        sprite->sprite = nullptr;
    }
}

// Both objects hear each raise, and the one passed along decides who answers. If every listener
// handed its text over, both raises would end with the same section, so trying b and then a rules
// that out.
TEST_F(DialogSetTest, OnlyTheTappedObjectHandsItsSectionOver) {
    ViewCtrl::DialogSet* a = AddEvent("s01_e01", "甲");
    ViewCtrl::DialogSet* b = AddEvent("s01_e02", "乙", {4, 0, 0});
    GameEvents::findTheEvent.Raise(b->Object());
    EXPECT_EQ(RunnerProbe::HandedSection(), "乙");
    GameEvents::findTheEvent.Raise(a->Object());
    EXPECT_EQ(RunnerProbe::HandedSection(), "甲");
}

TEST_F(DialogSetTest, InactiveObjectIgnoresBroadcastsAndCatchesUpWhenActive) {
    Model::EventDataSo* data = AddRecord("s01_e01", "你好");
    ViewCtrl::DialogSet* set = AddEventObject("s01_e01", data);
    // Switching the parent off makes the event object inactive too. The hide flag set next is
    // therefore missed by the broadcast, and the picture stays drawn.
    map->SetActive(false);
    data->eventSaveData.isHide = true;
    GameEvents::updateEvents.Raise();
    EXPECT_TRUE(set->thisRender->drawn);
    GameEvents::findTheEvent.Raise(set->Object());
    EXPECT_EQ(RunnerProbe::HandedSection(), "");
    // No event is raised after this: becoming active is enough for the object to read the record
    // again and hide.
    map->SetActive(true);
    EXPECT_FALSE(set->thisRender->drawn);
}

// The index is changed without `updateEvents`, so the object's copy and text are out of date until
// the reset. Index 1 of "一|二" then gives "二".
TEST_F(DialogSetTest, GameResetRunsTheWholeInitializationAgain) {
    Model::EventDataSo* data = AddRecord("s01_e01", "一|二");
    ViewCtrl::DialogSet* set = AddEventObject("s01_e01", data);
    data->eventSaveData.eventIndex = 1;
    GameEvents::gameReset.Raise();
    EXPECT_EQ(set->eventSaveData.eventIndex, 1) << "the inspection copy is taken again";
    EXPECT_EQ(set->currentEventContent, "二");
}

}  // namespace
