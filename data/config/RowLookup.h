#pragma once
// The lookups of configuration tables: a key to the position of a row in a list the table
// owns. Downloaded content replaces those lists, resizes them or rewrites their rows in
// place, so a lookup keeps positions rather than pointers, is built again when its list moved
// or changed size, and checks that the row it answers still has the key (building again when
// it has not, or when a missed key has appeared). It never reads a freed row and never answers
// a row of a list that was replaced.
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

enum class RowWins { First, Last };

template <typename Key, typename Map = std::map<Key, std::size_t>>
class RowLookup {
 public:
  explicit RowLookup(RowWins wins = RowWins::First) : wins_(wins) {}

  // The row whose key is `key`, or null. `keyOf(row)` gives a row's key, or an empty optional
  // for a row the lookup leaves out (an unset entry).
  template <typename Row, typename KeyOf>
  const Row* Find(const std::vector<Row>& rows, const Key& key, KeyOf&& keyOf) const {
    if (!BuiltFor(rows)) Build(rows, keyOf);
    if (auto it = index_.find(key); it != index_.end()) {
      if (it->second < rows.size() && Has(rows[it->second], key, keyOf)) return &rows[it->second];
    } else if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return Has(r, key, keyOf); })) {
      return nullptr;
    }
    Build(rows, keyOf);  // rows were rewritten in place since the lookup was built
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows[it->second];
  }

  // Every key with its row's position, built for the list as it is now.
  template <typename Row, typename KeyOf>
  const Map& Positions(const std::vector<Row>& rows, KeyOf&& keyOf) const {
    if (!BuiltFor(rows)) Build(rows, keyOf);
    return index_;
  }

  // Dropped by validation: the next use builds it again.
  void Reset() const { built_ = false; }

 private:
  template <typename Row>
  bool BuiltFor(const std::vector<Row>& rows) const {
    return built_ && data_ == static_cast<const void*>(rows.data()) && size_ == rows.size();
  }
  template <typename Row, typename KeyOf>
  static bool Has(const Row& row, const Key& key, KeyOf& keyOf) {
    const std::optional<Key> k = keyOf(row);
    return k && *k == key;
  }
  template <typename Row, typename KeyOf>
  void Build(const std::vector<Row>& rows, KeyOf& keyOf) const {
    index_.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::optional<Key> k = keyOf(rows[i]);
      if (!k) continue;
      if (wins_ == RowWins::Last)
        index_[*k] = i;
      else
        index_.try_emplace(*k, i);
    }
    data_ = rows.data();
    size_ = rows.size();
    built_ = true;
  }

  RowWins wins_;
  mutable Map index_;
  mutable const void* data_ = nullptr;
  mutable std::size_t size_ = 0;
  mutable bool built_ = false;
};
