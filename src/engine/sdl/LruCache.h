#pragma once
// A map of bounded size that forgets the entry used longest ago. Holds rendered text
// runs and opened font sizes, whose number the game does not bound by itself.

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace Engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
  public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity ? capacity : 1) {}

    // The entry for `key`, now the most recently used; null when absent.
    // Valid until the next Put or Clear.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }

    // Stores `value` under `key` (replacing an entry there), dropping the least recently
    // used entry when full. Valid until the next Put or Clear.
    Value& Put(const Key& key, Value value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            it->second->second = std::move(value);
            order_.splice(order_.begin(), order_, it->second);
            return it->second->second;
        }
        if (order_.size() >= capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        order_.emplace_front(key, std::move(value));
        index_.emplace(key, order_.begin());
        return order_.front().second;
    }

    void Clear() {
        index_.clear();
        order_.clear();
    }
    std::size_t Size() const { return order_.size(); }
    std::size_t Capacity() const { return capacity_; }

  private:
    using Entry = std::pair<Key, Value>;
    std::size_t capacity_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace Engine
