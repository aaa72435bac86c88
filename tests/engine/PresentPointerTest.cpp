// Pointer routing: which widget a press, click, drag or drop reaches.

#include "PresentUiFixture.h"

using namespace Engine;
using namespace PresentTest;
using N = PointerNotification;

namespace {

// Follows pointer input from the screen to the widget that reacts to it. Tests place widgets on
// the fixture's canvas and give them probes for chosen notifications; a probe adds
// "name:Notification" to the shared journal, whose content and order are then compared. The
// topmost widget under the pointer is found first, and a notification it has no taker for climbs
// to its parents. The journal keeps growing within a test, so the tests read its end or clear it
// between steps.
const std::vector<N> kTap{N::Press, N::Release, N::Click};
// Leaves out Press and Release, so a journal made with this set shows the drag alone.
const std::vector<N> kDrag{N::BeginDrag, N::Drag, N::EndDrag};

using PresentPointer = UiFixture;

// The release is 10 px off in both directions, about 14 px in all, yet still a click: nothing here
// takes drags, so the movement does not turn into one.
TEST_F(PresentPointer, PressAndReleaseOnOneWidgetClickIt) {
    SceneObject* a = Widget("a", nullptr, 500, 500);
    AddProbe(a, kTap);
    Frame();
    Press({510, 490});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Press"}));
    Release({520, 480});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Press", "a:Release", "a:Click"}));
}

// A tap must leave the same three entries, in the same order, as a separate press and release.
TEST_F(PresentPointer, ATapWithinOneFrameIsAClick) {
    AddProbe(Widget("a", nullptr, 500, 500), kTap);
    Frame();
    Tap({500, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Press", "a:Release", "a:Click"}));
}

// b would record a release or click as well, so its absence from the journal shows that neither
// reached it.
TEST_F(PresentPointer, ReleasingOverAnotherWidgetIsNoClick) {
    AddProbe(Widget("a", nullptr, 500, 500), kTap);
    AddProbe(Widget("b", nullptr, 800, 500), kTap);
    Frame();
    Press({500, 500});
    MoveTo({800, 500});
    Release({800, 500});
    // The release goes to where the press began; nobody clicks.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Press", "a:Release"}));
}

TEST_F(PresentPointer, NothingUnderThePointerGetsNothing) {
    AddProbe(Widget("a", nullptr, 500, 500), kTap);
    Frame();
    Tap({100, 100});
    EXPECT_TRUE(journal.empty());
}

// A tap adds several entries, so only the last one, the click, is compared. The three points peel
// the stack from the top: b, then the child, then a at (400, 400), which is inside its box of 350
// to 650.
TEST_F(PresentPointer, TopmostWidgetWins) {
    SceneObject* a = Widget("a", nullptr, 500, 500, 300, 300);
    SceneObject* child = Widget("child", a, 0, 0);    // over a
    SceneObject* b = Widget("b", nullptr, 560, 500);  // later sibling of a: over a and its child
    for (SceneObject* o : {a, child, b}) AddProbe(o, kTap);
    Frame();
    Tap({540, 500});  // inside all three
    EXPECT_EQ(journal.back(), "b:Click");
    Tap({480, 500});  // inside a and child only
    EXPECT_EQ(journal.back(), "child:Click");
    Tap({400, 400});  // inside a only
    EXPECT_EQ(journal.back(), "a:Click");
}

// The canvas order is compared before the tree order. Once both are 0 the later canvas lies on
// top, and the change counts from the next tap.
TEST_F(PresentPointer, HigherCanvasWinsWhateverItsPlaceInTheTree) {
    canvas->GetComponent<Canvas>()->sortingOrder = 5;  // first in the tree, drawn last
    SceneObject* later = scene.CreateObject("Later");
    later->AddComponent<Canvas>();
    AddProbe(Widget("high", nullptr, 500, 500), kTap);
    AddProbe(Widget("low", later, 500, 500), kTap);
    Frame();
    Tap({500, 500});
    EXPECT_EQ(journal.back(), "high:Click");
    canvas->GetComponent<Canvas>()->sortingOrder = 0;  // equal orders: tree order
    Tap({500, 500});
    EXPECT_EQ(journal.back(), "low:Click");
}

// The three widgets above "under" cover the same spot and have probes of their own, so any of them
// that stopped the pointer would show up in the journal.
TEST_F(PresentPointer, HiddenDisabledAndNonTargetWidgetsLetThePointerThrough) {
    SceneObject* under = Widget("under", nullptr, 500, 500);
    AddProbe(under, kTap);
    SceneObject* off = Widget("off", nullptr, 500, 500);
    off->GetComponent<Image>()->raycastTarget = false;
    SceneObject* disabled = Widget("disabled", nullptr, 500, 500);
    disabled->GetComponent<Image>()->SetEnabled(false);
    SceneObject* hidden = Widget("hidden", nullptr, 500, 500);
    hidden->SetActive(false);
    for (SceneObject* o : {off, disabled, hidden}) AddProbe(o, kTap);
    Frame();
    Tap({500, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"under:Press", "under:Release", "under:Click"}));
}

// Turned, the bar covers x 490 to 510 and y 400 to 600, so (500, 590) hits it. The second tap, at
// (590, 500), would hit the unturned bar and must now reach nothing. The 10 px widget scaled by 10
// spans 950 to 1050.
TEST_F(PresentPointer, RotatedAndScaledWidgetsAreHitWhereTheyAre) {
    SceneObject* bar = Widget("bar", nullptr, 500, 500, 200, 20);
    bar->rotationZ = 90;  // now 20 wide and 200 tall
    AddProbe(bar, kTap);
    SceneObject* big = Widget("big", nullptr, 1000, 500, 10, 10);
    big->localScale = {10, 10, 1};
    AddProbe(big, kTap);
    Frame();
    Tap({500, 590});
    Tap({590, 500});
    Tap({1045, 545});
    EXPECT_EQ(journal, (std::vector<std::string>{"bar:Press", "bar:Release", "bar:Click",
                                                 "big:Press", "big:Release", "big:Click"}));
}

// Press and click look for their takers separately, so one tap can be split between a child and a
// distant parent.
TEST_F(PresentPointer, NotificationsBubbleToTheFirstParentThatTakesThem) {
    SceneObject* panel = Widget("panel", nullptr, 500, 500, 400, 400);
    AddProbe(panel, {N::Press, N::Click});
    SceneObject* icon = Widget("icon", panel, 0, 0);  // an image with nothing of its own
    SceneObject* badge = Widget("badge", icon, 0, 0, 50, 50);
    AddProbe(badge, {N::Press});
    Frame();
    Tap({500, 500});  // the badge takes the press; the click goes up past the icon
    EXPECT_EQ(journal, (std::vector<std::string>{"badge:Press", "panel:Click"}));
    journal.clear();
    // The badge ends at 525, so this tap starts at the icon, and both notifications climb to the
    // panel.
    Tap({540, 540});  // on the icon, outside the badge
    EXPECT_EQ(journal, (std::vector<std::string>{"panel:Press", "panel:Click"}));
}

// The move to (305, 303) covers about 5.8 px. The one to (320, 300) passes the threshold and gives
// BeginDrag and the first Drag together. The third Drag comes from the release, which lands 10 px
// from the last move. Both widgets would take a Click, but a drag gives none.
TEST_F(PresentPointer, DragBeginsPastTheThresholdAndDropsOnTheWidgetBelow) {
    SceneObject* item = Widget("item", nullptr, 300, 300);
    AddProbe(item, {N::Press, N::Release, N::Click, N::BeginDrag, N::Drag, N::EndDrag});
    SceneObject* slot = Widget("slot", nullptr, 900, 300);
    AddProbe(slot, {N::Drop, N::Click});
    Frame();
    Press({300, 300});
    MoveTo({305, 303});  // under the 10 px threshold
    EXPECT_EQ(journal, (std::vector<std::string>{"item:Press"}));
    MoveTo({320, 300});
    MoveTo({320, 300});  // no movement, no drag
    MoveTo({900, 310});
    Release({900, 300});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"item:Press", "item:BeginDrag", "item:Drag", "item:Drag",
                                        "item:Drag", "item:Release", "slot:Drop", "item:EndDrag"}));
}

// The drop goes to the topmost widget at the release point. The dragged item has moved there by
// then and covers the slot, so it receives its own drop.
TEST_F(PresentPointer, AWidgetThatFollowsThePointerIsItselfUnderItAtTheDrop) {
    SceneObject* slot = Widget("slot", nullptr, 900, 300);
    AddProbe(slot, {N::Drop});
    SceneObject* item = Widget("item", nullptr, 300, 300);  // later: drawn over the slot
    AddProbe(item, {N::BeginDrag, N::Drag, N::EndDrag, N::Drop})->followPointer = true;
    Frame();
    Press({300, 300});
    MoveTo({600, 300});
    Release({900, 300});
    // EndDrag is the last entry, so the drop is the one before it.
    EXPECT_EQ(journal.end()[-2], "item:Drop");
    EXPECT_EQ(item->WorldPosition(), (Vec3{900, 300, 0}));  // it reached the release point first

    // Not a raycast target while dragged: the drop lands on the slot below.
    journal.clear();
    // The first drag left the item on the slot, so it has to go back before it can be pressed here
    // again.
    item->localPosition = {300, 300, 0};
    Press({300, 300});
    // Switched off only after the press, because the press must still find the item. The drag
    // keeps going to it although the pointer no longer hits it.
    item->GetComponent<Image>()->raycastTarget = false;
    MoveTo({600, 300});
    Release({900, 300});
    EXPECT_EQ(journal, (std::vector<std::string>{"item:BeginDrag", "item:Drag", "item:Drag",
                                                 "slot:Drop", "item:EndDrag"}));
}

// The label is what the pointer hits, but it takes no drags, so they climb to the card. The
// release is at the same point as the last move and adds no further Drag.
TEST_F(PresentPointer, ADragFromAChildGoesToTheParentThatDrags) {
    SceneObject* card = Widget("card", nullptr, 500, 500, 200, 200);
    AddProbe(card, kDrag);
    SceneObject* label = Widget("label", card, 0, 0, 50, 50);
    AddProbe(label, {N::Click});
    Frame();
    Press({500, 500});
    MoveTo({560, 500});
    Release({560, 500});
    // Dragging ends the chance of a click.
    EXPECT_EQ(journal, (std::vector<std::string>{"card:BeginDrag", "card:Drag", "card:EndDrag"}));
}

// The widget is remembered from the press but is no longer active at the release, so it gets
// neither Release nor Click.
TEST_F(PresentPointer, AWidgetHiddenDuringThePressGetsNoRelease) {
    SceneObject* a = Widget("a", nullptr, 500, 500);
    AddProbe(a, kTap);
    Frame();
    Press({500, 500});
    a->SetActive(false);
    Release({500, 500});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Press"}));
}

}  // namespace
