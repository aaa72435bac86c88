// The bounded cache behind rendered text runs and opened font sizes.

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
