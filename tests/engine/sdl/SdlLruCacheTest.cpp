// The bounded cache behind rendered text runs, opened font sizes and sprite copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sdl/LruCache.h"

using namespace Engine;

TEST(SdlLruCache, ForgetsTheEntryUsedLongestAgo) {
    LruCache<std::string, int> cache(3);
    cache.Put("a", 1);
    cache.Put("b", 2);
    cache.Put("c", 3);
    ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent, "b" the oldest
    cache.Put("d", 4);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
    EXPECT_EQ(*cache.Find("d"), 4);
    cache.Put("c", 30);  // replacing keeps the size and refreshes the entry
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(*cache.Find("c"), 30);
}

TEST(SdlLruCache, ReleasesWhatItForgets) {
    auto held = std::make_shared<int>(7);
    LruCache<int, std::shared_ptr<int>> cache(1);
    cache.Put(1, held);
    EXPECT_EQ(held.use_count(), 2);
    cache.Put(2, nullptr);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(SdlLruCache, CostsBoundTheTotalAndAnOversizedEntryStaysAlone) {
    LruCache<std::string, int> cache(10);
    cache.Put("a", 1, 4);
    cache.Put("b", 2, 4);
    EXPECT_EQ(cache.TotalCost(), 8u);
    cache.Put("c", 3, 4);  // 12 > 10: "a", the oldest, goes
    EXPECT_EQ(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.TotalCost(), 8u);
    cache.Put("b", 20, 1);  // a replacement counts at its new cost
    EXPECT_EQ(cache.TotalCost(), 5u);
    cache.Erase("c");
    EXPECT_EQ(cache.TotalCost(), 1u);
    EXPECT_EQ(cache.Size(), 1u);
    cache.Put("huge", 4, 50);  // more than the whole capacity: kept, alone
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.Find("huge"), 4);
    EXPECT_EQ(cache.TotalCost(), 50u);
    cache.Put("d", 5, 1);
    EXPECT_EQ(cache.Find("huge"), nullptr);
    EXPECT_EQ(cache.TotalCost(), 1u);
}
