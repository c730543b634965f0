#pragma once
// Insertion-ordered map and set. Enumeration follows insertion order; erasing an entry keeps
// the order of the others (saved records and reward lists depend on that order).
// Entries live in one vector; a hash index gives O(1) lookup. Keys must not be changed
// through an iterator.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

template <typename K, typename V, typename Hash = std::hash<K>, typename Eq = std::equal_to<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using size_type = std::size_t;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> init) {
    for (auto& e : init) insert(e.first, e.second);
  }

  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  void reserve(size_type n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  bool contains(const K& key) const { return index_.count(key) != 0; }
  size_type count(const K& key) const { return index_.count(key); }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }

  // Null when absent.
  V* TryGet(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* TryGet(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  V& at(const K& key) {
    V* v = TryGet(key);
    if (!v) throw std::out_of_range("OrderedMap::at: key not present");
    return *v;
  }
  const V& at(const K& key) const {
    const V* v = TryGet(key);
    if (!v) throw std::out_of_range("OrderedMap::at: key not present");
    return *v;
  }

  // Adds a default value at the end when the key is absent.
  V& operator[](const K& key) {
    auto [it, added] = try_emplace(key);
    return it->second;
  }

  // Adds at the end when absent; an existing key keeps its value and position.
  template <typename... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    auto found = index_.find(key);
    if (found != index_.end())
      return {entries_.begin() + static_cast<std::ptrdiff_t>(found->second), false};
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<A>(args)...));
    return {entries_.end() - 1, true};
  }
  std::pair<iterator, bool> insert(const K& key, V value) { return try_emplace(key, std::move(value)); }
  std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }

  // Sets the value; a new key goes to the end, an existing one keeps its position.
  iterator insert_or_assign(const K& key, V value) {
    auto [it, added] = try_emplace(key);
    it->second = std::move(value);
    return it;
  }

  // Removes the key, keeping the order of the remaining entries. Returns 1 when removed.
  size_type erase(const K& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return 0;
    EraseAt(found->second);
    return 1;
  }
  iterator erase(const_iterator pos) {
    size_type i = static_cast<size_type>(pos - entries_.cbegin());
    EraseAt(i);
    return entries_.begin() + static_cast<std::ptrdiff_t>(i);
  }

  // Entry by position in enumeration order.
  value_type& EntryAt(size_type i) { return entries_.at(i); }
  const value_type& EntryAt(size_type i) const { return entries_.at(i); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  void EraseAt(size_type i) {
    index_.erase(entries_[i].first);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_type j = i; j < entries_.size(); ++j) index_[entries_[j].first] = j;
  }

  std::vector<value_type> entries_;
  std::unordered_map<K, size_type, Hash, Eq> index_;
};

template <typename T, typename Hash = std::hash<T>, typename Eq = std::equal_to<T>>
class OrderedSet {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;
  using size_type = std::size_t;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<T> init) {
    for (auto& v : init) insert(v);
  }

  size_type size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() {
    items_.clear();
    index_.clear();
  }
  void reserve(size_type n) {
    items_.reserve(n);
    index_.reserve(n);
  }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  bool contains(const T& v) const { return index_.count(v) != 0; }
  size_type count(const T& v) const { return index_.count(v); }

  // True when added (at the end); false when already present.
  bool insert(const T& v) {
    if (!index_.emplace(v, items_.size()).second) return false;
    items_.push_back(v);
    return true;
  }
  size_type erase(const T& v) {
    auto found = index_.find(v);
    if (found == index_.end()) return 0;
    size_type i = found->second;
    index_.erase(found);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_type j = i; j < items_.size(); ++j) index_[items_[j]] = j;
    return 1;
  }
  const T& At(size_type i) const { return items_.at(i); }

  friend bool operator==(const OrderedSet& a, const OrderedSet& b) { return a.items_ == b.items_; }

 private:
  std::vector<T> items_;
  std::unordered_map<T, size_type, Hash, Eq> index_;
};

}  // namespace eng
