#pragma once
// A content bundle: one file holding several entries, read in place by offset and named by
// key, never unpacked to paths. Layout: the line "DVBUNDLE 1", a line with the index (a JSON
// object of key -> [offset, size], offsets from the end of that line), then the entries' bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class ContentBundle {
 public:
  static constexpr const char* kMagic = "DVBUNDLE 1";
  static constexpr std::size_t kMaxIndexBytes = 1u << 20;

  // The bytes of a bundle holding `entries` (key -> bytes) in key order.
  static std::string Build(const std::map<std::string, std::string>& entries);
  // Reads the index; nothing, with the reason, for a file that is not a whole bundle (bad
  // magic, index too long or not an index, an entry past the end of the file).
  static std::optional<ContentBundle> Open(const std::filesystem::path& file, std::string* error);

  bool Contains(const std::string& key) const { return index_.count(key) != 0; }
  std::vector<std::string> Keys() const;
  // The entry's bytes, read from the file in place; nothing when the key is unknown or the
  // file cannot be read.
  std::optional<std::string> Read(const std::string& key, std::string* error) const;

 private:
  std::filesystem::path file_;
  std::uint64_t dataStart_ = 0;
  std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> index_;
};

}  // namespace eng
