// OrderedMap: a small map that keeps its entries in insertion order, as the player data's maps
// must (the save file and the save inspector list entries in the order they were added).
// Look-ups are linear; the game's maps hold a few dozen entries at most. Code that handles a
// whole map at once (the save codec, the save inspector) checks keys itself and uses AppendNew,
// so that it stays linear for maps of any size.
#pragma once

#include <utility>
#include <vector>

namespace rr {

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
  }

  /// The value of `key`, or nullptr.
  V* Find(const K& key) {
    for (auto& e : _entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  /// Sets `key` to `value`, appending it when absent.
  void Set(const K& key, const V& value) {
    if (V* v = Find(key)) {
      *v = value;
    } else {
      _entries.emplace_back(key, value);
    }
  }
  /// Appends `key` with `value`; false (and no change) when the key is already present.
  bool Add(const K& key, const V& value) {
    if (Contains(key)) return false;
    _entries.emplace_back(key, value);
    return true;
  }
  /// Appends without looking for `key`: the caller knows it is not present.
  void AppendNew(const K& key, const V& value) { _entries.emplace_back(key, value); }
  void Reserve(size_t n) { _entries.reserve(n); }
  void Clear() { _entries.clear(); }

  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  const std::vector<Entry>& entries() const { return _entries; }

  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace rr
