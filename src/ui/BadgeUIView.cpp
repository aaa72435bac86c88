/*
 * Turns the badge records into pages of slots. OnEnable resets the page, ShowBadges filters the
 * records into unlockBadges, and ShowPageBadge copies one page of that list into the BadgeSet
 * slots. Unlock flags are read only while listing, so turning pages does not pick up a badge
 * unlocked since.
 */
#include "ui/BadgeUIView.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "ui/BadgeSet.h"

void BadgeUIView::Describe(Engine::TypeBuilder<BadgeUIView>& b) {
    b.Field("allBadges", &BadgeUIView::allBadges);
    b.Field("unlockBadges", &BadgeUIView::unlockBadges);
    b.Field("badgeMax", &BadgeUIView::badgeMax);
    b.Field("allSlots", &BadgeUIView::allSlots);
    b.Field("badgeMaxPage", &BadgeUIView::badgeMaxPage);
    b.Field("badgeCurrentPage", &BadgeUIView::badgeCurrentPage);
    b.Field("page", &BadgeUIView::page);
    b.Operation("ShowBadges", &BadgeUIView::ShowBadges);
    b.Operation("ShowPageBadge", &BadgeUIView::ShowPageBadge);
}

void BadgeUIView::OnEnable() {
    unlockBadges.clear();
    badgeMax = 0;
    badgeMaxPage = 0;
    // Reset here because ShowBadges keeps the current page.
    badgeCurrentPage = 0;
    ShowBadges();
}

void BadgeUIView::ShowBadges() {
    // Listing starts from nothing, so calling it again (a binding) never lists a badge twice.
    unlockBadges.clear();
    badgeMax = 0;
    badgeMaxPage = 0;
    for (Model::BadgeDataSo* badge : allBadges) {
        if (!badge || !badge->badgeSaveData.isUnlock) continue;
        unlockBadges.push_back(badge);
        // With 8 unlocked badges the sixth sets badgeMax back to 0 and badgeMaxPage to 1, and the
        // listing ends with badgeMax at 2.
        if (++badgeMax == kPageSize) {
            badgeMax = 0;
            ++badgeMaxPage;
        }
    }
    // Neither "LEFT" nor "RIGHT", so the page index stays and only the slots and counter are
    // redrawn.
    ShowPageBadge("IDLE");
}

namespace {
BadgeSet* SlotAt(const std::vector<Engine::ObjectRef>& slots, std::size_t i) {
    if (i >= slots.size() || !slots[i]) return nullptr;
    return slots[i]->GetComponent<BadgeSet>();
}
}  // namespace

void BadgeUIView::ShowPageBadge(std::string leftOrRight) {
    const int count = static_cast<int>(unlockBadges.size());
    const int last = count / kPageSize;
    if (leftOrRight == "LEFT")
        badgeCurrentPage = std::max(badgeCurrentPage - 1, 0);
    else if (leftOrRight == "RIGHT")
        badgeCurrentPage = std::min(badgeCurrentPage + 1, last);

    // Every slot is emptied first, or a short last page would keep badges of the page before it.
    for (std::size_t i = 0; i < allSlots.size(); ++i)
        if (BadgeSet* slot = SlotAt(allSlots, i)) {
            slot->theBadgeInf = nullptr;
            slot->UpdateBadges();
        }

    const int first = badgeCurrentPage * kPageSize;
    // With 8 badges, page index 1 gives first 6 and end 8, so badges 6 and 7 go to slots 0 and 1.
    const int end = std::min(first + kPageSize, count);
    for (int k = first; k < end; ++k) {
        BadgeSet* slot = SlotAt(allSlots, static_cast<std::size_t>(k - first));
        if (!slot) {
            Engine::Log::Write("BadgeUIView: no slot " + std::to_string(k - first) +
                               " with a BadgeSet; badge " + unlockBadges[k]->name +
                               " is not shown");
            continue;
        }
        slot->theBadgeInf = unlockBadges[k];
        slot->UpdateBadges();
    }

    if (page)
        page->text =
            std::to_string(badgeCurrentPage + 1) + "/" + std::to_string(badgeMaxPage + 1) + "页";
}
