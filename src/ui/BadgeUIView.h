#pragma once
// BadgeUIView: the badge panel (the single instance of its type). Each time it opens
// it lists the unlocked badges of allBadges and shows the first page of six, with a
// page counter "n/m页"; the left and right buttons turn the pages.
//
// The last page index is the number of unlocked badges divided by six, rounded down,
// for the counter and for the right button alike: six badges read 1/2页 and their
// second page is empty.

#include <string>
#include <vector>

#include "core/SingleTon.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "model/BadgeData.h"

class BadgeUIView : public Utility::SingleTon<BadgeUIView> {
    BB_COMPONENT(BadgeUIView)
  public:
    static constexpr int kPageSize = 6;

    std::vector<Model::BadgeDataSo*> allBadges;     // every badge, in display order (scene)
    std::vector<Model::BadgeDataSo*> unlockBadges;  // the unlocked ones, rebuilt at each opening
    int badgeMax = 0;  // badges counted on the page being filled while listing
    std::vector<Engine::ObjectRef> allSlots;  // the page's slots, each with a BadgeSet (six)
    int badgeMaxPage = 0;                     // index of the last page
    int badgeCurrentPage = 0;                 // index of the page shown, from 0
    Engine::Ref<Engine::Text> page;           // the page counter

    // Lists the unlocked badges of allBadges afresh and shows the current page.
    void ShowBadges();
    // "LEFT" one page back (not before the first), "RIGHT" one on (not past the last),
    // anything else stays; then fills the slots and the counter for that page.
    void ShowPageBadge(std::string leftOrRight);

  protected:
    // Back to the first page, then ShowBadges.
    void OnEnable() override;
};
