#pragma once
// A map of bounded size that forgets the entry used longest ago. Holds rendered text
// runs, opened font sizes and the software renderer's transformed sprite copies, whose
// number the game does not bound by itself. The bound counts entries, or any other
// cost the caller gives each entry (such as its bytes of pixels).

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace Engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
  public:
    // `capacity`: the most the costs of all entries may add up to (1 per entry by default).
    explicit LruCache(std::size_t capacity) : capacity_(capacity ? capacity : 1) {}

    // The entry for `key`, now the most recently used; null when absent.
    // Valid until the next Put, Erase or Clear.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // Stores `value` under `key` at `cost` (replacing an entry there), first dropping the
    // least recently used entries until it fits; an entry costing more than the whole
    // capacity stays alone. Valid until the next Put, Erase or Clear.
    Value& Put(const Key& key, Value value, std::size_t cost = 1) {
        Erase(key);
        while (!order_.empty() && total_ + cost > capacity_) {
            total_ -= order_.back().cost;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
        order_.push_front({key, std::move(value), cost});
        index_.emplace(key, order_.begin());
        total_ += cost;
        return order_.front().value;
    }

    // Forgets the entry for `key`, if there is one.
    void Erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        total_ -= it->second->cost;
        order_.erase(it->second);
        index_.erase(it);
    }

    void Clear() {
        index_.clear();
        order_.clear();
        total_ = 0;
    }
    std::size_t Size() const { return order_.size(); }
    std::size_t Capacity() const { return capacity_; }
    std::size_t TotalCost() const { return total_; }

  private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };
    std::size_t capacity_;
    std::size_t total_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace Engine
