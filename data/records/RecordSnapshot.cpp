#include "data/records/RecordSnapshot.h"

#include <cstring>
#include <string_view>

#include "engine/core/Utf.h"

namespace {

// Byte count of the UTF-8 text whose header starts at `at`.
std::size_t TextSizeAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::int32_t header;
  std::memcpy(&header, bytes.data() + at, 4);
  return static_cast<std::size_t>(~header);
}

}  // namespace

std::vector<std::uint8_t> RecordSnapshot::Finish() && {
  // Held only for this call: a change on the owner's thread copies a record while it is held.
  const std::vector<BinaryWriter::SharedRecord> shared = std::move(shared_);
  if (!shared.empty()) {
    // The referenced records go where they were left out; the texts are written checked. Both
    // lists are in the order of the bytes.
    std::size_t sharedSize = 0;
    for (const auto& s : shared) sharedSize += s.measure(s.record.get());
    BinaryWriter w(bytes_.size() + sharedSize);
    std::size_t from = 0, t = 0, r = 0;
    while (t < texts_.size() || r < shared.size()) {
      if (r == shared.size() || (t < texts_.size() && texts_[t] < shared[r].at)) {
        const std::size_t at = texts_[t++];
        w.WriteBytes(bytes_.data() + from, at - from);
        const std::size_t n = TextSizeAt(bytes_, at);
        w.WriteText(std::string_view(reinterpret_cast<const char*>(bytes_.data() + at + 8), n));
        from = at + 8 + n;
      } else {
        const auto& s = shared[r++];
        w.WriteBytes(bytes_.data() + from, s.at - from);
        s.write(w, s.record.get());
        from = s.at;
      }
    }
    w.WriteBytes(bytes_.data() + from, bytes_.size() - from);
    return w.Take();
  }
  bool wellFormed = true;
  for (std::size_t at : texts_) {
    const std::size_t n = TextSizeAt(bytes_, at);
    const std::size_t units =
        eng::Utf16LengthIfValid(std::string_view(reinterpret_cast<const char*>(bytes_.data() + at + 8), n));
    if (units == std::string_view::npos) {
      wellFormed = false;
      break;
    }
    const auto u = static_cast<std::int32_t>(units);  // at most the byte count
    std::memcpy(bytes_.data() + at + 4, &u, 4);
  }
  if (wellFormed) return std::move(bytes_);

  // Rare: U+FFFD in place of ill-formed parts changes a text's length. The format holds no
  // offsets, so the record is the same bytes with each text written again, checked.
  BinaryWriter w(bytes_.size() + bytes_.size() / 8);
  std::size_t from = 0;
  for (std::size_t at : texts_) {
    w.WriteBytes(bytes_.data() + from, at - from);
    const std::size_t n = TextSizeAt(bytes_, at);
    w.WriteText(std::string_view(reinterpret_cast<const char*>(bytes_.data() + at + 8), n));
    from = at + 8 + n;
  }
  w.WriteBytes(bytes_.data() + from, bytes_.size() - from);
  return w.Take();
}
