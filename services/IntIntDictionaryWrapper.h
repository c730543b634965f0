#pragma once
// Reads the int:int text of remote settings (` {"1":300, "2":180}`): pieces that do not read
// as two 32-bit integers are skipped, a repeated key takes the later value, and nothing ever
// fails. Keys keep the order in which they first appear.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class IntIntDictionaryWrapper {
 public:
  using Entries = std::vector<std::pair<std::int32_t, std::int32_t>>;

  IntIntDictionaryWrapper() = default;
  explicit IntIntDictionaryWrapper(std::string_view text);

  const Entries& ToDictionary() const { return _entries; }
  std::optional<std::int32_t> Find(std::int32_t key) const;

  // One number of a piece: white space trimmed, then double quotes at both ends removed.
  static std::optional<std::int32_t> ParseNumber(std::string_view text);

 private:
  Entries _entries;
};
